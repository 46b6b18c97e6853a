#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace core {

// The size of the file system that holds a folder, in bytes.
struct StorageSpace {
    qint64 available = 0; // what this user may still write
    qint64 total = 0;
};

// The file system's answer for `path` (zero for both when it cannot be read). Any thread.
StorageSpace storageSpace(const QString &path);

// Replaces the file system's answer, so that tests can state any amount; an empty function
// restores it. Main thread, before the answer is asked for.
void setStorageSpaceProvider(std::function<StorageSpace(const QString &path)> provider);

} // namespace core
