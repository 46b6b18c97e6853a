/*
 * Tests how AlbumWriter copies a video into an album folder. Each save is a full copy under a free
 * name: the original name first, then -2, -3 and so on before the extension. The asynchronous call
 * answers on the main thread. When hard links are refused, the copy is renamed instead, and
 * without a folder the user's album is used. Failures save nothing and carry an error code and a
 * description, and errno values map to privacy or write errors.
 */
#include "platform/ui/AlbumWriter.h"
#include "platform/core/Paths.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

using namespace ui;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file yields empty bytes, which never equal the non-empty contents
    // the tests expect.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An empty path is returned on any failure or short write, so later steps that use it fail
    // instead of passing on a half-written file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Everything in a folder, hidden entries too.
QStringList entries(const QString &folder)
{
    // Sorting by name orders "clip-2.mp4" before "clip.mp4", because '-' sorts before '.'; the
    // expected lists follow that order.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Writes through the asynchronous path and waits for the answer on the main queue.
AlbumWriter::Result save(AlbumWriter &writer, const QString &path, bool *onMainThread = nullptr)
{
    // Stays unset until the writer calls back.
    std::optional<AlbumWriter::Result> answer;
    writer.writeVideoAtPathToSavedPhotosAlbum(path, [&](const AlbumWriter::Result &result) {
        answer = result;
        if (onMainThread)
            *onMainThread = QThread::currentThread() == qApp->thread();
    });
    // Waits for the callback, giving up after 10000.
    testsupport::runEventsUntil([&] { return answer.has_value(); }, 10000);
    // If no answer came, a made-up failure with code -1 is returned, so the assertions report "no
    // answer" instead of reading an empty optional.
    return answer.value_or(AlbumWriter::Result{{}, -1, QStringLiteral("no answer")});
}

} // namespace

TEST(AlbumWriter, EachSaveIsAWholeCopyUnderANameOfItsOwn)
{
    QTemporaryDir work;
    // 300003 bytes, with a distinct tail so that a copy cut short would not compare equal.
    const QByteArray bytes = QByteArray(300000, 'v') + "end";
    const QString video = writeFile(work.filePath("out_2026-12-14-09-00-00.mp4"), bytes);
    const QString album = work.filePath("Album");
    AlbumWriter writer(album);

    bool onMainThread = false;
    const AlbumWriter::Result first = save(writer, video, &onMainThread);
    const AlbumWriter::Result second = save(writer, video);
    ASSERT_TRUE(first.succeeded()) << first.localizedDescription.toStdString();
    ASSERT_TRUE(second.succeeded()) << second.localizedDescription.toStdString();
    EXPECT_TRUE(onMainThread);
    // The first save keeps the video's own name inside the album.
    EXPECT_EQ(first.assetURL, QUrl::fromLocalFile(album + "/out_2026-12-14-09-00-00.mp4"));
    // The second save finds that name taken and inserts -2 before the extension.
    EXPECT_EQ(second.assetURL, QUrl::fromLocalFile(album + "/out_2026-12-14-09-00-00-2.mp4"));
    EXPECT_EQ(contents(first.assetURL.toLocalFile()), bytes);
    EXPECT_EQ(contents(second.assetURL.toLocalFile()), bytes);
    // No working copy is left beside the saved ones, and the original stays.
    EXPECT_EQ(entries(album),
        QStringList({"out_2026-12-14-09-00-00-2.mp4", "out_2026-12-14-09-00-00.mp4"}));
    // Saving copies the source and leaves it in place unchanged.
    EXPECT_EQ(contents(video), bytes);
}

// An album on a file system without hard links (vfat and exFAT answer EPERM to link()).
class WriterWithoutHardLinks final : public AlbumWriter {
public:
    using AlbumWriter::AlbumWriter;

protected:
    // Returning EPERM without linking makes every save take the path used when hard links are
    // refused.
    int hardLink(const QByteArray &, const QByteArray &) const override { return EPERM; }
};

TEST(AlbumWriter, WithoutHardLinksTheCopyIsRenamedUnderAFreeName)
{
    QTemporaryDir work;
    const QString video = writeFile(work.filePath("clip.mp4"), "video bytes");
    const QString album = work.filePath("Album");
    ASSERT_TRUE(QDir().mkpath(album));
    // A file already saved under the video's name forces the first save onto the next free name,
    // clip-2.
    writeFile(album + "/clip.mp4", "saved earlier");
    const WriterWithoutHardLinks writer(album);
    const AlbumWriter::Result first = writer.writeVideo(video);
    const AlbumWriter::Result second = writer.writeVideo(video);
    ASSERT_TRUE(first.succeeded())
        << first.errorCode << " " << first.localizedDescription.toStdString();
    ASSERT_TRUE(second.succeeded()) << second.localizedDescription.toStdString();
    EXPECT_EQ(first.assetURL, QUrl::fromLocalFile(album + "/clip-2.mp4"));
    EXPECT_EQ(second.assetURL, QUrl::fromLocalFile(album + "/clip-3.mp4"));
    // The earlier file is never overwritten.
    EXPECT_EQ(contents(album + "/clip.mp4"), QByteArray("saved earlier"));
    EXPECT_EQ(contents(album + "/clip-2.mp4"), QByteArray("video bytes"));
    EXPECT_EQ(entries(album), QStringList({"clip-2.mp4", "clip-3.mp4", "clip.mp4"}));
}

TEST(AlbumWriter, WithoutAFolderGivenTheUsersAlbumIsUsed)
{
    QTemporaryDir work;
    const QString video = writeFile(work.filePath("clip.mp4"), "video bytes");
    // A writer built without a folder saves under core::albumDirectory().
    const AlbumWriter::Result result = AlbumWriter().writeVideo(video);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(QFileInfo(result.assetURL.toLocalFile()).absolutePath(),
        QDir(core::albumDirectory()).absolutePath());
}

TEST(AlbumWriter, FailuresSaveNothingAndSayWhy)
{
    QTemporaryDir work;
    const QString video = writeFile(work.filePath("clip.mp4"), "video bytes");
    const QString empty = writeFile(work.filePath("empty.mp4"), "");
    const QString blocker = writeFile(work.filePath("blocker"), "a file where a folder should be");
    struct Case {
        const char *what;
        QString video;
        QString album;
        int code;
    } cases[] = {
        {"missing video", work.filePath("missing.mp4"), work.filePath("A1"),
            AlbumWriter::kDataUnavailable},
        {"empty video", empty, work.filePath("A2"), AlbumWriter::kDataUnavailable},
        {"a folder as the video", work.path(), work.filePath("A3"), AlbumWriter::kDataUnavailable},
        {"album under a file", video, blocker + "/Album", AlbumWriter::kWriteFailed},
    };
    for (const Case &c : cases) {
        const AlbumWriter::Result result = AlbumWriter(c.album).writeVideo(c.video);
        EXPECT_EQ(result.errorCode, c.code) << c.what;
        EXPECT_FALSE(result.localizedDescription.isEmpty()) << c.what;
        EXPECT_TRUE(result.assetURL.isEmpty()) << c.what;
        // For a folder that does not exist, entries() returns an empty list, so this also holds
        // when no album was created.
        EXPECT_TRUE(entries(c.album).isEmpty()) << c.what;
    }
}

TEST(AlbumWriter, RefusedAccessIsThePrivacyError)
{
    struct Case {
        int errnoValue;
        int code;
    } cases[] = {
        {EACCES, AlbumWriter::kAccessUserDenied},
        {EPERM, AlbumWriter::kAccessUserDenied},
        {EROFS, AlbumWriter::kAccessGloballyDenied},
        {ENOSPC, AlbumWriter::kWriteFailed},
        {EIO, AlbumWriter::kWriteFailed},
    };
    // EACCES and EPERM map to the user's refusal, EROFS to a system-wide refusal, and any other
    // errno here to a plain write failure.
    for (const Case &c : cases)
        EXPECT_EQ(AlbumWriter::failureForErrno(c.errnoValue).errorCode, c.code) << c.errnoValue;
    // The description is the system's message for the errno.
    EXPECT_EQ(AlbumWriter::failureForErrno(ENOSPC).localizedDescription,
        QStringLiteral("No space left on device"));
}
