#pragma once

#include <QLoggingCategory>
#include <QString>

namespace core {

// Writes one console line to standard error, as the program's own diagnostics are written.
void consoleLog(const QString &line);

} // namespace core
