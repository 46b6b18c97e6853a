#pragma once

#include <QString>

namespace core {

// The console texts the system itself prints. Every other diagnostic goes through a Qt logging
// category (reelhue.media, reelhue.engine, ...), which is quiet unless switched on.

enum class ConsoleStream { Output, Error };

// Writes `text` to standard output or standard error exactly as given, line ends and all, and
// flushes it: the lines the plain-function modules print.
void consolePrint(ConsoleStream stream, const QString &text);

// Writes `line` and a line end to standard error.
void consoleLog(const QString &line);

// Writes one console line to standard output, for the few lines the program prints there.
void consoleOut(const QString &line);

} // namespace core
