#pragma once

#include <QLoggingCategory>

// Diagnostics of pixel buffers, frame conversion and the texture cache, under "reelhue.video":
// warnings show, debug lines only when switched on (QT_LOGGING_RULES="reelhue.video.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcVideo)
