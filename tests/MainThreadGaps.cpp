/*
 * Measures how long the thread running this object's timer goes without running it: a 20 ms
 * precise timer records the longest interval between its ticks.
 */
#include "tests/MainThreadGaps.h"

#include <algorithm>

namespace testsupport {

MainThreadGaps::MainThreadGaps()
{
    m_clock.start();
    m_timer.setInterval(20);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_lastTick);
        m_lastTick = now;
    });
    m_timer.start();
}

qint64 MainThreadGaps::longestMs() const
{
    // Time since the last tick counts too, so a stall still going on is included.
    return std::max(m_longest, m_clock.elapsed() - m_lastTick);
}

} // namespace testsupport
