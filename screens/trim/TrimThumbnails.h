#pragma once

#include "editor/Obimg.h"
#include "platform/media/Asset.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

// The thumbnail jobs of one trim control. A job makes the pictures of a list of times in
// order on the global queue, each scaled to fit a square of `side` pixels, and hands each to
// the main queue as an Obimg whose position is its time divided by `step`. `bstop` asks the
// running job to stop before its next picture; starting a new job retires the old one, whose
// pictures then never reach the control. Destroying this object waits for a running job, so
// no job outlives its control. Main thread only.
class TrimThumbnails {
public:
    TrimThumbnails();
    ~TrimThumbnails();
    TrimThumbnails(const TrimThumbnails &) = delete;
    TrimThumbnails &operator=(const TrimThumbnails &) = delete;

    // `place` runs on the main queue for every picture made (a null picture when the frame
    // could not be made), as long as `owner` lives and no newer job started.
    void start(std::shared_ptr<media::Asset> asset, std::vector<float> times, float step, int side,
        QObject *owner, std::function<void(const Obimg &)> place);
    // Asks the running job to stop; the flag stays set until the next start.
    void stop();
    // Stops the running job and drops the pictures it has not placed yet.
    void retire();
    int bstop() const;
    // Jobs still running.
    int running() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
