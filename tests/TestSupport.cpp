#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtGlobal>

#include <algorithm>

namespace testsupport {

int waitScale()
{
    static const int scale = std::max(1, qEnvironmentVariableIntValue("REELHUE_TEST_WAIT_SCALE"));
    return scale;
}

namespace {

// Runs the event loop until `done` answers true or the wait-scaled time out passes, each round
// either one pass over what is waiting (`oneTurn`) or as many as 10 ms allow.
bool runUntil(const std::function<bool()> &done, int timeoutMs, bool oneTurn)
{
    const qint64 limit = qint64(timeoutMs) * waitScale();
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit)
            return done();
        if (oneTurn)
            QCoreApplication::processEvents();
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace

bool runEventsUntil(const std::function<bool()> &done, int timeoutMs)
{
    return runUntil(done, timeoutMs, false);
}

bool runEventTurnsUntil(const std::function<bool()> &done, int timeoutMs)
{
    return runUntil(done, timeoutMs, true);
}

void runEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
