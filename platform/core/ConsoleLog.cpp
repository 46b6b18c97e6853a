/*
 * Writes UTF-8 lines to standard error or standard output, flushing after each so lines appear at
 * once.
 */
#include "platform/core/ConsoleLog.h"

#include <cstdio>

namespace core {

namespace {

void writeLine(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stream, "%s\n", bytes.constData());
    std::fflush(stream);
}

} // namespace

void consoleLog(const QString &line)
{
    writeLine(stderr, line);
}

void consoleOut(const QString &line)
{
    writeLine(stdout, line);
}

} // namespace core
