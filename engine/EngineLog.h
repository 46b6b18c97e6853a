#pragma once

#include <QLoggingCategory>

// Diagnostics of the edit engine, under "reelhue.engine": warnings show, debug lines only when
// switched on (QT_LOGGING_RULES="reelhue.engine.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
