#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace testsupport {

// Measures how long the main thread goes without serving its event loop: a timer on the main
// thread ticks every 20 ms from construction on, and the longest time between two ticks is
// kept. A click handler that works for a second shows as a gap of a second. Main thread only.
class MainThreadGaps {
public:
    MainThreadGaps();
    MainThreadGaps(const MainThreadGaps &) = delete;
    MainThreadGaps &operator=(const MainThreadGaps &) = delete;

    // The longest gap so far, in milliseconds, counting the one still open.
    qint64 longestMs() const;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
};

} // namespace testsupport
