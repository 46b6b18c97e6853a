#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// The longest the main thread may be kept from its event loop while slow work (a device or a
// file opening, a photo decoded, a movie made) goes on: longer, and the window stops answering.
constexpr qint64 kGapLimitMs = 200;

// Measures how long the main thread is kept from its event loop while it lives: a timer ticks
// every 20 ms and the longest time between two ticks is kept. Main thread.
class MainThreadGaps {
public:
    MainThreadGaps();
    MainThreadGaps(const MainThreadGaps &) = delete;
    MainThreadGaps &operator=(const MainThreadGaps &) = delete;
    // The longest time between two ticks so far, up to now, in milliseconds.
    qint64 longestGapMs() const;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
};

// Runs `start` (a user's tap that starts the slow work; may be empty when it is already under
// way), then the event loop until `finished` answers true, measuring the main thread from
// before `start`: the longest gap in milliseconds, or -1 when `finished` did not answer true
// within `timeoutMs`.
qint64 longestGapUntil(
    const std::function<void()> &start, const std::function<bool()> &finished, int timeoutMs);
