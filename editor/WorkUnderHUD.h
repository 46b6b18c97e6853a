#pragma once

#include <functional>

class QWidget;
namespace core {
class DispatchQueue;
}

// Runs `work` on a worker thread while the shared progress HUD covers `host`, showing that the
// program is busy and taking the taps meant for what lies beneath; then, back on the main
// thread, hides the HUD (once no other work started here is still running) and runs `done`,
// unless `host` went away meanwhile. For work too long for the main thread (decoding and
// preparing a photo, re-fitting the overlay pictures); `work` must touch no widget. Main
// thread only.
void runWorkUnderHUD(QWidget *host, std::function<void()> work, std::function<void()> done);

// Sends the work of runWorkUnderHUD to `queue` from now on, in place of the global queue; null
// goes back to the global queue. A test hands in a queue that holds the work, to look at the
// busy screen while it waits. Main thread only.
void setWorkUnderHUDQueue(core::DispatchQueue *queue);
