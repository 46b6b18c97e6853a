#pragma once

#include <QLoggingCategory>

// Diagnostics of the edit engine.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
