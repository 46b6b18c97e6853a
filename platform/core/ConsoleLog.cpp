#include "platform/core/ConsoleLog.h"

#include <cstdio>

namespace core {

void consolePrint(ConsoleStream stream, const QString &text)
{
    FILE *file = stream == ConsoleStream::Output ? stdout : stderr;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
    std::fflush(file);
}

void consoleLog(const QString &line)
{
    consolePrint(ConsoleStream::Error, line + QLatin1Char('\n'));
}

void consoleOut(const QString &line)
{
    consolePrint(ConsoleStream::Output, line + QLatin1Char('\n'));
}

} // namespace core
