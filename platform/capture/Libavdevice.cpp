/*
 * Defines the capture log category and registers libavdevice's devices exactly once, even when
 * several threads call at the same time.
 */
#include "platform/capture/Libavdevice.h"

#include <mutex>

extern "C" {
#include <libavdevice/avdevice.h>
}

Q_LOGGING_CATEGORY(lcCapture, "reelhue.capture")

namespace capture {

void registerDevices()
{
    static std::once_flag once;
    std::call_once(once, [] { avdevice_register_all(); });
}

} // namespace capture
