#pragma once

#include <QLoggingCategory>
#include <QString>

namespace core {

// Writes one console line to standard error, as the program's own diagnostics are written.
void consoleLog(const QString &line);

// Writes one console line to standard output, for the few lines the program prints there.
void consoleOut(const QString &line);

} // namespace core
