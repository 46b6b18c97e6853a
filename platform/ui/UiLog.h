#pragma once

#include <QLoggingCategory>

// Diagnostics of the platform's user-interface pieces, under "reelhue.ui": warnings show, debug
// lines only when switched on (QT_LOGGING_RULES="reelhue.ui.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcUi)
