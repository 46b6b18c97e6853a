/*
 * Times main-thread stalls with a precise 20 ms timer and wraps one measurement around a start and
 * a wait.
 */
#include "MainThreadGaps.h"

#include "tests/TestSupport.h"

#include <algorithm>

MainThreadGaps::MainThreadGaps()
{
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 now = m_clock.elapsed();
        // Ticks at 40 and 290 ms record a 250 ms gap.
        m_longest = std::max(m_longest, now - m_lastTick);
        m_lastTick = now;
    });
    m_timer.start();
}

qint64 MainThreadGaps::longestGapMs() const
{
    // A stall still going on counts too.
    return std::max(m_longest, m_clock.elapsed() - m_lastTick);
}

qint64 longestGapUntil(
    const std::function<void()> &start, const std::function<bool()> &finished, int timeoutMs)
{
    // Made before start, so a stall inside the tap itself counts.
    const MainThreadGaps gaps;
    if (start)
        start();
    if (!testsupport::runEventsUntil(finished, timeoutMs))
        return -1;
    return gaps.longestGapMs();
}
