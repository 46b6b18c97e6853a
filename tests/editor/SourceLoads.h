#pragma once

#include <QString>

#include <functional>
#include <optional>

class CaptureViewController;

// Runs `start`, which begins a load of a new source on the main screen (a call of loadURL or a
// user's tap that ends in one), and runs the event loop until that load has ended, for at most
// `timeoutMs`, and until the HUD it showed has gone. Returns how it ended (true: the file became
// the source), or nothing when no load ended in time.
std::optional<bool> awaitSourceLoad(
    CaptureViewController *screen, const std::function<void()> &start, int timeoutMs = 30000);

// Makes `path` the main screen's source as an import does and waits for the load to end; true
// when the file became the source.
bool loadSource(CaptureViewController *screen, const QString &path);
