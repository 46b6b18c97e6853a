#pragma once

#include "engine/EditCmdHistory.h"
#include "platform/media/Asset.h"

#include <QString>
#include <memory>

// The main screen's trim as far as it needs no screen: recording a trim with the working
// asset it makes, and rebuilding the working asset from the source when undo or redo changes
// which trims apply. Main thread.

// Keeps (mode 0) or cuts out (mode 1) [start, end) of the working asset `asset`, as the
// history's newest command: the trimmed asset, with a trim command recorded (the redo tail is
// dropped). Null, with `why` set and the history untouched, when `asset` cannot be trimmed so
// (no video track, a kept range starting at or after its end, a range that is no trim).
std::shared_ptr<media::Asset> recordTrim(EditCmdHistory &history,
    const std::shared_ptr<media::Asset> &asset, float start, float end, int mode,
    QString *why = nullptr);

// The working asset the history stands for: every trim command still applied, oldest first,
// replayed on the source `orgasset`; `orgasset` itself when there is none.
std::shared_ptr<media::Asset> rebuildTrimmedAsset(
    const EditCmdHistory &history, const std::shared_ptr<media::Asset> &orgasset);
