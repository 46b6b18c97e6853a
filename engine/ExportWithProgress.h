#pragma once

#include <functional>
#include <memory>

namespace media {
class ExportSession;
}

// Starts `session` and reports its progress every 0.1 s: `tick` runs on the main thread at
// each report. When the exporter finishes, on the main queue, the reports stop, `finished`
// runs with whether the export completed, the freed memory goes back to the system, and then
// the console says how it ended: "save error or cancel?", or "save done" and the size of the
// written file. Call on the main thread.
void exportWithProgress(const std::shared_ptr<media::ExportSession> &session,
    std::function<void()> tick, std::function<void(bool completed)> finished);
