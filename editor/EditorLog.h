#pragma once

#include <QLoggingCategory>

// Diagnostics of the main editing screen, under "reelhue.editor": warnings show, debug lines only
// when switched on (QT_LOGGING_RULES="reelhue.editor.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcEditor)
