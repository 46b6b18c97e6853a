#pragma once

#include "engine/EditCmdHistory.h"
#include "platform/media/Asset.h"

#include <QString>
#include <memory>
#include <vector>

// The finished dubs of the working video, in their order among its trims. A dub is no edit
// command: undo and redo never take it away. When they change which trims apply, the working
// video is rebuilt from the source by replaying, in the order they were made, the trims still
// in the history and every dub; a dub whose earlier trim was undone then lays its sound from
// the start of the longer video. Main thread.
class DubLog {
public:
    // Records a dub with the sound file at `soundPath`, made after the trims `history` holds.
    void addDub(const EditCmdHistory &history, const QString &soundPath);
    // Forgets every dub (a new source).
    void clear();
    bool isEmpty() const { return m_steps.empty(); }

    // The working asset for `history`: its trims and the dubs replayed on `orgasset`.
    std::shared_ptr<media::Asset> rebuild(
        const EditCmdHistory &history, const std::shared_ptr<media::Asset> &orgasset) const;

    // `video`'s pictures with the sound of the file at `soundPath`.
    static std::shared_ptr<media::Asset> dubbed(
        const std::shared_ptr<media::Asset> &video, const QString &soundPath);

private:
    // A trim (a command of the history) or a dub (a sound file).
    struct Step {
        std::shared_ptr<EditCmd> trim;
        QString sound;
    };
    bool logged(const EditCmd *trim) const;

    std::vector<Step> m_steps;
};
