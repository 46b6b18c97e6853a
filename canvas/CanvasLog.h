#pragma once

#include <QLoggingCategory>

// The canvas tools' diagnostics: "reelhue.canvas", warnings only unless switched on.
Q_DECLARE_LOGGING_CATEGORY(lcCanvas)
