/*
 * Defines the video logging category, enabling warnings and more severe messages by default.
 */
#include "platform/video/VideoLog.h"

Q_LOGGING_CATEGORY(lcVideo, "reelhue.video", QtWarningMsg)
