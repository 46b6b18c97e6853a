#pragma once

#include "platform/media/Asset.h"
#include "platform/media/MutableComposition.h"

#include <QString>
#include <functional>
#include <memory>

// Compositions that keep (mode 0) or cut out (any other mode) the range [start, end) of an
// asset, times in seconds, and the export of such a composition's sound. Main thread.
//
// A range with end <= start, a negative time or a NaN is no trim: these functions then give
// no composition and say why in `why` (and the log), and the caller keeps its asset.

// The video of `video` and the sound of `audio` trimmed; null when no video was added (no
// video track, or keep mode starting at or after the end) or the range is no trim.
std::shared_ptr<media::MutableComposition> composeTrimmedAsset(const media::Asset &video,
    const media::Asset &audio, int mode, float start, float end, QString *why = nullptr);

// The sound of `asset` trimmed: empty when the asset has no audio track; null when the range
// is no trim.
std::shared_ptr<media::MutableComposition> composeTrimmedAudio(
    const media::Asset &asset, int mode, float start, float end, QString *why = nullptr);

// Exports the trimmed sound of `asset` as an M4A file at `path` (replacing a file there),
// reporting progress every 0.1 s on the main thread and then calling `completion` there with
// whether the file was written. Answers 0 when the export started, -1 when no composition
// could be made (the completion is then not called).
int exportTrimmedAudio(std::shared_ptr<const media::Asset> asset, int mode, const QString &path,
    std::function<void(float)> progress, std::function<void(bool succeeded)> completion,
    float start, float end);
