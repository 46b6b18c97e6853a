#pragma once

#include <functional>

class QWidget;

// Runs `work` on a worker thread while the shared progress HUD covers `host`, showing that the
// program is busy and taking the taps meant for what lies beneath; then, back on the main
// thread, hides the HUD and runs `done`, unless `host` went away meanwhile. For work too long
// for the main thread (decoding and preparing a photo); `work` must touch no widget. Main
// thread only.
void runWorkUnderHUD(QWidget *host, std::function<void()> work, std::function<void()> done);
