/*
 * Builds hidden sibling names for files being written. The process id keeps processes apart, and
 * the atomic counter keeps calls within one process apart, from any thread.
 */
#include "platform/core/PartialFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <atomic>

namespace core {

QString partialFilePath(const QString &output, const QString &marker)
{
    static std::atomic<int> counter{0};
    const QFileInfo info(output);
    return info.dir().filePath(QStringLiteral(".%1.%2-%3-%4.%5")
                                   .arg(info.completeBaseName(), marker)
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(counter++)
                                   .arg(info.suffix()));
}

} // namespace core
