#pragma once

#include <functional>
#include <memory>

namespace media {

class ExportSession;

// The threads that run exports. Each belongs to this list until it is joined, so quitting can
// cancel the exports still running and wait for them instead of leaving threads at work while
// the program is taken down. Any thread (internal to the export session).
class ExportThreads {
public:
    // Runs `body` on a new thread for `session`.
    static void start(const std::shared_ptr<ExportSession> &session, std::function<void()> body);
    // Cancels the sessions still running and joins every thread. Connected to the
    // application's quit and to the process's end (core::endWorkers()) on the first start.
    static void cancelAndJoinAll();
};

} // namespace media
