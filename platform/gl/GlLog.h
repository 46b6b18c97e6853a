#pragma once

#include <QLoggingCategory>

// Diagnostics of the EGL display and contexts, under "reelhue.gl": warnings show, debug lines only
// when switched on (QT_LOGGING_RULES="reelhue.gl.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcGl)
