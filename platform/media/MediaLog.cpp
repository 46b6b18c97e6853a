/*
 * Defines the media log category, showing warnings and above by default.
 */
#include "platform/media/MediaLog.h"

Q_LOGGING_CATEGORY(lcMedia, "reelhue.media", QtWarningMsg)
