/*
 * Defines the reelhue.gl category, with warnings and above enabled by default.
 */
#include "platform/gl/GlLog.h"

Q_LOGGING_CATEGORY(lcGl, "reelhue.gl", QtWarningMsg)
