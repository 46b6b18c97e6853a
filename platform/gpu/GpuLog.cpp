/*
 * Defines the kit's log category; only warnings and above show by default.
 */
#include "platform/gpu/GpuLog.h"

Q_LOGGING_CATEGORY(lcGpu, "reelhue.gpu", QtWarningMsg)
