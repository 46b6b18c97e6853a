#pragma once

#include <QLoggingCategory>

// Diagnostics of the GPU filter kit, under "reelhue.gpu": warnings show, debug lines only when
// switched on (QT_LOGGING_RULES="reelhue.gpu.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcGpu)
