#pragma once

#include <functional>

namespace testsupport {

// Runs the Qt event loop (and so the main queue) until `done` answers true or `timeoutMs`
// passes; returns what `done` answered last.
bool runEventsUntil(const std::function<bool()> &done, int timeoutMs = 5000);

// Runs the Qt event loop for `ms` milliseconds.
void runEventsFor(int ms);

} // namespace testsupport
