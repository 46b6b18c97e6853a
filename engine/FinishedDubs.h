#pragma once

#include "engine/EditCmdHistory.h"
#include "platform/media/Asset.h"

#include <QString>
#include <memory>
#include <vector>

// The finished dubs of the working video. A dub is no edit command: undo and redo never take
// it away. It replaces the sound of the source pictures it was made over, wherever undo and
// redo move those pictures: when they change which trims apply, the working video is rebuilt
// from the source with the trims still in the history, and every dub, in the order they were
// made, lays its sound under the source pictures that showed while it was made (silence where
// its sound ends early). The pictures no dub was made over keep the source's own sound. Main
// thread.
class FinishedDubs {
public:
    // Records a dub with the sound file at `soundPath`, made over the video of the trims
    // `history` holds.
    void addDub(const EditCmdHistory &history, const QString &soundPath);
    // Forgets every dub (a new source).
    void clear();
    bool isEmpty() const { return m_dubs.empty(); }

    // The working asset for `history`: its trims replayed on `orgasset`, with the dubs' sound.
    std::shared_ptr<media::Asset> rebuild(
        const EditCmdHistory &history, const std::shared_ptr<media::Asset> &orgasset) const;

    // `video`'s pictures with the sound of the file at `soundPath` from their start, cut at
    // their end.
    static std::shared_ptr<media::Asset> dubbed(
        const std::shared_ptr<media::Asset> &video, const QString &soundPath);

private:
    struct Dub {
        QString sound;
        std::vector<std::shared_ptr<EditCmd>> over; // the trims applied then, oldest first
    };

    std::vector<Dub> m_dubs;
};
