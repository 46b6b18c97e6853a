/*
 * Reports free and total bytes for a path from QStorageInfo, unless a replacement function
 * installed through setStorageSpaceProvider answers instead.
 */
#include "platform/core/StorageSpace.h"

#include <QStorageInfo>

namespace core {

namespace {

std::function<StorageSpace(const QString &)> &provider()
{
    static std::function<StorageSpace(const QString &)> replaced;
    return replaced;
}

} // namespace

StorageSpace storageSpace(const QString &path)
{
    if (provider())
        return provider()(path);
    const QStorageInfo info(path);
    // An unreadable or missing path gives zeros.
    if (!info.isValid())
        return {};
    return {info.bytesAvailable(), info.bytesTotal()};
}

void setStorageSpaceProvider(std::function<StorageSpace(const QString &path)> replacement)
{
    provider() = std::move(replacement);
}

} // namespace core
