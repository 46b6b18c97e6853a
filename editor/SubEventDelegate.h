#pragma once

#include <QVariant>

// What the trim screen, the dubbing screen and the music browser report to the screen that
// opened them. The index says what the sender is:
// - 10: the trim screen's Apply; the sender holds the trim screen (a QObject*), whose
//   properties "st" and "et" (seconds) and "mode" (0 keep the range, 1 cut it out) hold the
//   result while the call lasts;
// - 0: a finished dub; the sender holds the sound file's path (a QString);
// - 20: a track chosen for trimming; the sender holds the track file's path (a QString).
// It stands beside the main screen, which receives these reports but may not include the
// screens that send them. Main thread.
class SubEventDelegate {
public:
    virtual ~SubEventDelegate() = default;
    virtual void subevent_index(const QVariant &sender, int index) = 0;
};
