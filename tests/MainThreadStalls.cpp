/*
 * Measures the main thread's longest time away from its event loop: each 20 ms timer tick records
 * the largest gap since the previous tick, counting from construction.
 */
#include "tests/MainThreadStalls.h"

#include "tests/TestSupport.h"

#include <algorithm>

namespace testsupport {

qint64 allowedStallMs()
{
    // With a wait scale of 3 this allows 600 ms.
    return 200 * waitScale();
}

MainThreadStalls::MainThreadStalls()
{
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_lastTick);
        m_lastTick = now;
    });
    m_timer.start();
}

qint64 MainThreadStalls::longestGapMs() const
{
    // A stall still going on counts too.
    return std::max(m_longest, m_clock.elapsed() - m_lastTick);
}

} // namespace testsupport
