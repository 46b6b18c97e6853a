#include "platform/core/ConsoleLog.h"

#include <cstdio>

namespace core {

void consoleLog(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

} // namespace core
