#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace testsupport {

// The longest the main thread may be kept from its loop while a device or file opens: 200 ms,
// stretched by the wait scale of a slowed run (sanitizers).
qint64 allowedStallMs();

// Measures how long the main thread is kept from its event loop while it lives: a timer ticks
// every 20 ms and the longest time between two ticks is kept. Main thread.
class MainThreadStalls {
public:
    MainThreadStalls();
    MainThreadStalls(const MainThreadStalls &) = delete;
    MainThreadStalls &operator=(const MainThreadStalls &) = delete;
    // The longest time between two ticks so far, up to now, in milliseconds.
    qint64 longestGapMs() const;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
};

} // namespace testsupport
