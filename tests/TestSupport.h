#pragma once

#include <QString>
#include <functional>
#include <ostream>

namespace testsupport {

// How many times longer than asked the waits below may run: REELHUE_TEST_WAIT_SCALE, at least
// 1. A build whose instrumentation slows everything down (ThreadSanitizer) sets it, so a
// wait for a first frame does not run out before the frame could come.
int waitScale();

// Runs the Qt event loop (and so the main queue) until `done` answers true or `timeoutMs`
// (times waitScale()) passes; returns what `done` answered last.
bool runEventsUntil(const std::function<bool()> &done, int timeoutMs = 5000);

// As runEventsUntil, but returns in the turn of the event loop in which `done` became true,
// before later turns run what that turn left for them (deferred deletes, queued calls): a
// check then sees what a user sees the moment the condition holds.
bool runEventTurnsUntil(const std::function<bool()> &done, int timeoutMs = 5000);

// How long to wait for a video frame (a player's first one, a seek's) before giving up:
// generous, for a loaded machine under the sanitizers.
constexpr int kFrameWaitMs = 30000;

// Runs the Qt event loop for `ms` milliseconds.
void runEventsFor(int ms);

// Deletes the objects whose deleteLater() ran while no event loop was running (as in a test
// body), which processing events alone never deletes.
void runDeferredDeletes();

} // namespace testsupport

// GoogleTest prints Qt strings (and lists of them) as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
