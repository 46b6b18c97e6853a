/*
 * Tests core::temporaryDirectory and core::emptyTemporaryDirectory by pointing REELHUE_TMPDIR at a
 * scratch path through TmpOverride and then inspecting the disk with lstat-based helpers. The
 * returned folder is a per-copy folder inside a shared folder. The shared folder must have exactly
 * mode 0700 and hold a ".reelhue-temporary" marker file. Emptying leaves each copy's folder with
 * only its ".reelhue.lock" and keeps folders whose lock is held through flock. It must also remove
 * links rather than reach through them. Each test sets the override before its first call, so the
 * library sees the scratch path.
 */
#include "platform/core/Paths.h"
#include "tests/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace core;

namespace {

// Points REELHUE_TMPDIR somewhere for the length of a test.
class TmpOverride {
public:
    // Saves the previous value first so the destructor can put it back after the test.
    explicit TmpOverride(const QString &path)
        : m_old(qgetenv("REELHUE_TMPDIR"))
    {
        // encodeName gives the local 8-bit file-name encoding, the same form the lstat helpers
        // below pass to the system.
        testenv::replace("REELHUE_TMPDIR", QFile::encodeName(path));
    }
    ~TmpOverride() { testenv::replace("REELHUE_TMPDIR", m_old); }

private:
    QByteArray m_old;
};

// Uses lstat rather than stat, so a symbolic link to a folder fails S_ISDIR. The permission bits
// must equal 0700 exactly, so 0755 or 0770 fail. The marker file must also be present.
bool isPrivateMarkedFolder(const QString &dir)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && (st.st_mode & 0777) == 0700 && QFileInfo(dir + "/.reelhue-temporary").isFile();
}

// Hidden and System are needed so that dot-named lock and marker files and dangling links are
// listed; "." and ".." are left out.
QStringList entriesOf(const QString &dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// An ASSERT failing here returns only from this helper, not from the calling test.
void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("data");
}

// The shared folder a copy's own working folder lies in.
QString sharedFolderOf(const QString &dir)
{
    return QFileInfo(dir).absolutePath();
}

// Same check as isPrivateMarkedFolder without the marker, for the per-copy folder.
bool isPrivateFolder(const QString &dir)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && (st.st_mode & 0777) == 0700;
}

// With nothing at the path beforehand, the override itself becomes the shared folder, and a second
// call returns the same per-copy folder.
TEST(Paths, TemporaryFolderIsPrivateAndMarked)
{
    QTemporaryDir root;
    TmpOverride o(root.filePath("work"));
    const QString dir = temporaryDirectory();
    EXPECT_EQ(sharedFolderOf(dir), root.filePath("work"));
    EXPECT_TRUE(isPrivateMarkedFolder(root.filePath("work")));
    EXPECT_TRUE(isPrivateFolder(dir));
    EXPECT_EQ(temporaryDirectory(), dir);
}

// Whatever already sits at the folder's name is used only when an earlier run made it; anything
// else is left exactly as it was and a fresh private folder is used.
TEST(Paths, OnlyAFolderTheAppMadeIsUsedAndEmptied)
{
    // make builds whatever sits at `path` before the run; `elsewhere` is a second scratch folder a
    // link can point at; used says whether `path` should become the shared folder.
    struct Case {
        const char *name;
        std::function<void(const QString &path, const QString &elsewhere)> make;
        bool used;
    } cases[] = {
        {"nothing there", [](const QString &, const QString &) {}, true},
        {"a folder of an earlier run",
            [](const QString &path, const QString &) {
                ASSERT_TRUE(QDir().mkdir(path));
                writeFile(path + "/.reelhue-temporary");
                writeFile(path + "/out_1.mp4");
            },
            true},
        {"a folder of the user's",
            [](const QString &path, const QString &) {
                ASSERT_TRUE(QDir().mkdir(path));
                ::chmod(QFile::encodeName(path).constData(), 0755);
                writeFile(path + "/thesis.odt");
            },
            false},
        {"a link to a folder",
            [](const QString &path, const QString &elsewhere) {
                // The marker sits in the link's target, so the link must be refused even though
                // what it leads to looks like a folder an earlier run made.
                writeFile(elsewhere + "/.reelhue-temporary");
                writeFile(elsewhere + "/photo.jpg");
                ASSERT_TRUE(QFile::link(elsewhere, path));
            },
            false},
        {"a file", [](const QString &path, const QString &) { writeFile(path); }, false},
    };
    for (const Case &c : cases) {
        QTemporaryDir root;
        QTemporaryDir elsewhere;
        const QString path = root.filePath("work");
        c.make(path, elsewhere.path());
        // Snapshot of both folders, compared after emptying for the cases where `path` must stay
        // untouched.
        const QStringList before = entriesOf(path) + entriesOf(elsewhere.path());
        struct stat st { };
        ::lstat(QFile::encodeName(path).constData(), &st);
        // Set only after make, so the library meets whatever the case placed at `path`.
        TmpOverride o(path);
        const QString dir = temporaryDirectory();
        ASSERT_FALSE(dir.isEmpty()) << c.name;
        const QString shared = sharedFolderOf(dir);
        EXPECT_EQ(shared == path, c.used) << c.name << ": " << dir.toStdString();
        EXPECT_TRUE(isPrivateMarkedFolder(shared)) << c.name << ": " << dir.toStdString();
        writeFile(dir + "/working.tmp");
        EXPECT_TRUE(emptyTemporaryDirectory()) << c.name;
        // working.tmp is gone; only the copy's lock file remains.
        EXPECT_EQ(entriesOf(dir), QStringList{".reelhue.lock"}) << c.name;
        // The shared folder holds the claims lock, the marker and this copy's folder, and nothing
        // else.
        EXPECT_EQ(entriesOf(shared),
            (QStringList{".reelhue-claims.lock", ".reelhue-temporary", QFileInfo(dir).fileName()}))
            << c.name;
        if (!c.used) {
            EXPECT_EQ(entriesOf(path) + entriesOf(elsewhere.path()), before) << c.name;
            struct stat now { };
            ::lstat(QFile::encodeName(path).constData(), &now);
            // The lstat mode covers type and permission bits, so a chmod of the user's folder or a
            // replaced link would show here.
            EXPECT_EQ(now.st_mode, st.st_mode) << c.name;
            // The fresh folder of this case, never anything else.
            ASSERT_TRUE(QFileInfo(shared).fileName().startsWith("reelhue-")) << dir.toStdString();
            // The fresh shared folder lies outside `root` and would outlive it; the prefix check
            // above keeps this recursive removal from touching any other folder.
            QDir(shared).removeRecursively();
        }
    }
}

// Links inside the copy's folder and in the shared folder are removed as links; the file in the
// folder they point at stays.
TEST(Paths, EmptyingNeverFollowsLinks)
{
    QTemporaryDir root;
    QTemporaryDir outside;
    writeFile(outside.filePath("keep.txt"));
    TmpOverride o(root.filePath("work"));
    const QString dir = temporaryDirectory();
    ASSERT_FALSE(dir.isEmpty());
    writeFile(dir + "/out_1.mp4");
    QDir(dir).mkpath("sub/deeper");
    ASSERT_TRUE(QFile::link(outside.path(), dir + "/link"));
    // A link where an ended copy's folder would be.
    ASSERT_TRUE(QFile::link(outside.path(), root.filePath("work/run-link")));
    EXPECT_TRUE(emptyTemporaryDirectory());
    EXPECT_EQ(entriesOf(dir), QStringList{".reelhue.lock"});
    // The link itself is gone, not merely emptied through.
    EXPECT_FALSE(QFileInfo(root.filePath("work/run-link")).isSymLink());
    EXPECT_EQ(entriesOf(outside.path()), QStringList{"keep.txt"});
}

// The folder of another running copy (it holds the folder's lock) keeps its files; what ended
// copies left goes.
TEST(Paths, AnotherRunningInstanceKeepsItsWorkingFiles)
{
    QTemporaryDir root;
    TmpOverride o(root.filePath("work"));
    const QString dir = temporaryDirectory();
    ASSERT_FALSE(dir.isEmpty());
    const QString shared = sharedFolderOf(dir);
    const QString running = shared + "/run-other";
    const QString ended = shared + "/run-ended";
    // Both folders look alike; only `running` will have its lock held.
    for (const QString &folder : {running, ended}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        writeFile(folder + "/.reelhue.lock");
        writeFile(folder + "/output.mov");
    }
    writeFile(shared + "/merge.mov");
    // flock locks belong to the open file description, so a lock taken through this separate
    // descriptor conflicts with the library's own, as one from another process would.
    const int other = ::open(QFile::encodeName(running + "/.reelhue.lock").constData(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    EXPECT_TRUE(emptyTemporaryDirectory());
    EXPECT_TRUE(QFileInfo::exists(running + "/output.mov"));
    EXPECT_FALSE(QFileInfo::exists(ended));
    // Loose files directly in the shared folder go as well.
    EXPECT_FALSE(QFileInfo::exists(shared + "/merge.mov"));

    ::close(other);
    // Closing the descriptor drops the lock, so this emptying treats `running` as ended and
    // removes it.
    EXPECT_TRUE(emptyTemporaryDirectory());
    EXPECT_FALSE(QFileInfo::exists(running));
    // The calling copy's own folder survives every emptying.
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST(Paths, ResourcePathIsEmptyForAMissingResource)
{
    EXPECT_TRUE(resourcePath("no-such-resource.bin").isEmpty());
}

} // namespace
