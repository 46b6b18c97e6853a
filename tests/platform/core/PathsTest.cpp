#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace core;

namespace {

// Points REELHUE_TMPDIR somewhere for the length of a test.
class TmpOverride {
public:
    explicit TmpOverride(const QString &path) : m_old(qgetenv("REELHUE_TMPDIR"))
    {
        qputenv("REELHUE_TMPDIR", QFile::encodeName(path));
    }
    ~TmpOverride() { qputenv("REELHUE_TMPDIR", m_old); }

private:
    QByteArray m_old;
};

TEST(Paths, TemporaryFolderIsPrivate)
{
    QTemporaryDir root;
    TmpOverride o(root.filePath("work"));
    const QString dir = temporaryDirectory();
    ASSERT_FALSE(dir.isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Paths, TemporaryFolderThatIsALinkIsRefused)
{
    QTemporaryDir root;
    QDir(root.path()).mkdir("elsewhere");
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere"), root.filePath("work")));
    TmpOverride o(root.filePath("work"));
    EXPECT_TRUE(temporaryDirectory().isEmpty());
}

TEST(Paths, EmptyingRemovesEntriesButNeverFollowsLinks)
{
    QTemporaryDir root;
    QTemporaryDir outside;
    QFile keep(outside.filePath("keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("user data");
    keep.close();

    TmpOverride o(root.filePath("work"));
    const QString dir = temporaryDirectory();
    QFile f(dir + "/out_1.mp4");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QDir(dir).mkpath("sub/deeper");
    ASSERT_TRUE(QFile::link(outside.path(), dir + "/link"));

    emptyTemporaryDirectory();
    EXPECT_TRUE(QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.txt")));
}

TEST(Paths, ResourcePathIsEmptyForAMissingResource)
{
    EXPECT_TRUE(resourcePath("no-such-resource.bin").isEmpty());
}

} // namespace
