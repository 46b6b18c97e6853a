#pragma once

#include <QLoggingCategory>

// The capture layer's diagnostics and its one-time set-up of libavdevice.

Q_DECLARE_LOGGING_CATEGORY(lcCapture)

namespace capture {

// Registers libavdevice's input devices once; every path into FFmpeg's devices calls it first.
void registerDevices();

} // namespace capture
