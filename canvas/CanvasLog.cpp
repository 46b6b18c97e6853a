/*
 * Defines the canvas logging category, with messages below warnings off by default.
 */
#include "canvas/CanvasLog.h"

Q_LOGGING_CATEGORY(lcCanvas, "reelhue.canvas", QtWarningMsg)
