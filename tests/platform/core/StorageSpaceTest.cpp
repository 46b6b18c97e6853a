/*
 * Tests core::storageSpace against statvfs, its zero result for a folder that does not exist, and
 * setStorageSpaceProvider, whose replacement answer stays in force until an empty function is set.
 */
#include "platform/core/StorageSpace.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/statvfs.h>

using namespace core;

TEST(StorageSpace, ReportsTheFileSystemOfTheFolderInBytes)
{
    QTemporaryDir dir;
    struct statvfs fs { };
    ASSERT_EQ(::statvfs(QFile::encodeName(dir.path()).constData(), &fs), 0);
    const StorageSpace space = storageSpace(dir.path());
    // Total is block count times fragment size: 1000 blocks of 4096 bytes give 4096000. Both are
    // widened to qint64 first so large disks do not overflow.
    EXPECT_EQ(space.total, qint64(fs.f_blocks) * qint64(fs.f_frsize));
    EXPECT_GT(space.available, 0);
    EXPECT_LE(space.available, space.total);
}

TEST(StorageSpace, AFolderThatDoesNotExistHasNone)
{
    const StorageSpace space = storageSpace(QStringLiteral("/no/such/folder/anywhere"));
    // An unresolvable path gives zeros rather than an error.
    EXPECT_EQ(space.available, 0);
    EXPECT_EQ(space.total, 0);
}

TEST(StorageSpace, AReplacedAnswerHoldsUntilItIsCleared)
{
    QTemporaryDir dir;
    QString asked;
    setStorageSpaceProvider([&asked](const QString &path) {
        asked = path;
        return StorageSpace{5, 7};
    });
    const StorageSpace replaced = storageSpace(dir.path());
    // An empty function brings back the real query, which the last check confirms.
    setStorageSpaceProvider({});
    EXPECT_EQ(asked, dir.path());
    EXPECT_EQ(replaced.available, 5);
    EXPECT_EQ(replaced.total, 7);
    EXPECT_NE(storageSpace(dir.path()).total, 7);
}
