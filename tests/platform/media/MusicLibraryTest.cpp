/*
 * Tests the music folder's listing and the description of each song found in it. Each test gets
 * its own temporary root with a filled "Music" folder. songPaths is checked for recursion into
 * subfolders, ordering, skipping files that are not sound, empty or missing folders, and a link
 * that loops back. describe is checked for title, length, URL, cover and the reason a file is no
 * song. MediaItemArtwork is checked for fitting its picture into the size asked.
 */
#include "platform/media/MusicLibrary.h"
#include "platform/core/Paths.h"
#include "tests/ClipFixtures.h"
#include "tests/MusicFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace media;

namespace {

// SetUp runs before every test, so each test starts from a freshly filled folder it may change
// freely.
class MusicLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(testsupport::fillMusicFolder(music()));
    }
    QString music() const { return root.filePath("Music"); }
    QString song(const char *name) const { return QDir(music()).filePath(name); }

    QTemporaryDir root;
};

} // namespace

TEST_F(MusicLibraryTest, ListsTheSoundFilesOfTheFolderAndBelowIt)
{
    // The walk descends into Live but leaves out notes.txt. The order is case-insensitive:
    // "Harbour" falls between "broken" and "Live/Encore", and "plain" comes after both.
    EXPECT_EQ(MusicLibrary::songPaths(music()),
        QStringList({song("broken.mp3"), song("Harbour.mp3"), song("Live/Encore.ogg"),
            song("plain.m4a"), song("silent-data.m4a")}));
}

TEST_F(MusicLibraryTest, TheMusicFolderComesFromTheEnvironment)
{
    // The variable is set only for this scope. The paths are compared as QDir rather than as
    // strings.
    ScopedEnvironment folder("REELHUE_MUSIC", music());
    EXPECT_EQ(QDir(core::musicDirectory()), QDir(music()));
    // Five is the count of sound files the first test lists.
    EXPECT_EQ(MusicLibrary::songPaths(core::musicDirectory()).size(), 5);
}

TEST_F(MusicLibraryTest, AnEmptyOrMissingFolderListsNothing)
{
    ASSERT_TRUE(QDir(root.path()).mkdir("Empty"));
    EXPECT_TRUE(MusicLibrary::songPaths(root.filePath("Empty")).isEmpty());
    EXPECT_TRUE(MusicLibrary::songPaths(root.filePath("Gone")).isEmpty());
    // A file where the folder should be.
    EXPECT_TRUE(MusicLibrary::songPaths(song("notes.txt")).isEmpty());
}

TEST_F(MusicLibraryTest, ALinkBackUpDoesNotMakeTheListingEndless)
{
    // Live/Again points back at Music itself. If the walk followed it, it would revisit the same
    // songs without end, so the count must stay at five.
    ASSERT_TRUE(QFile::link(music(), song("Live/Again")));
    EXPECT_EQ(MusicLibrary::songPaths(music()).size(), 5);
}

TEST_F(MusicLibraryTest, ReadsTitleLengthCoverAndWhetherTheSoundDecodesOrWhyItIsNoSong)
{
    // Both files sit outside Music so they do not change the other tests' counts. One is a
    // zero-byte file and the other is a video-only clip under an .m4a name.
    ASSERT_TRUE(QDir(root.path()).mkdir("Other"));
    QFile empty(root.filePath("Other/empty.m4a"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    ASSERT_TRUE(QFile::copy(testsupport::barsWithoutAudio(), root.filePath("Other/pictures.m4a")));
    // Each row is one file and what describe must report for it.
    struct Case {
        const char *file; // in the test's folder
        QString title;
        double seconds; // negative: not checked
        bool playable;
        QSize cover; // as asked for at 640 x 640; 0 x 0: no cover
        QRgb colour;
        QString unusableReason;
    };
    // Harbour's cover comes back 640 x 320, so it is a picture twice as wide as high, fitted into
    // the 640 x 640 box. plain's cover is square.
    const Case cases[] = {
        {"Music/Harbour.mp3", "Harbour Lights", 3.0, true, {640, 320}, qRgb(255, 0, 0), {}},
        {"Music/plain.m4a", "plain", 2.0, true, {640, 640}, qRgb(0, 0, 255), {}},
        {"Music/Live/Encore.ogg", "Encore", 1.0, true, QSize(0, 0), 0, {}},
        // The file reads whole, so its length is known, but its sound is no use: as a protected
        // song's, it comes without a URL and without a reason.
        {"Music/silent-data.m4a", "silent-data", 1.0, false, QSize(0, 0), 0, {}},
        {"Music/broken.mp3", "broken", -1, false, QSize(0, 0), 0, "The file is not a sound file."},
        {"Other/empty.m4a", "empty", -1, false, QSize(0, 0), 0, "The file is empty."},
        {"Other/pictures.m4a", "pictures", -1, false, QSize(0, 0), 0,
            "The file has no audio track."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = root.filePath(c.file);
        const MediaItem item = MusicLibrary::describe(path);
        EXPECT_EQ(item.title, c.title);
        if (c.seconds >= 0) {
            EXPECT_NEAR(item.playbackDuration, c.seconds, 0.1);
        }
        // A song is playable exactly when it has a URL.
        EXPECT_EQ(item.assetURL.isEmpty(), !c.playable);
        if (c.playable) {
            EXPECT_EQ(item.assetURL, QUrl::fromLocalFile(path));
        }
        EXPECT_EQ(item.unusableReason, c.unusableReason);
        EXPECT_FALSE(item.isCloudItem);
        // An item without a cover gives a null image, whose size is 0 x 0.
        const QImage cover = item.artwork.imageWithSize(QSize(640, 640));
        EXPECT_EQ(cover.size(), c.cover);
        if (!cover.isNull()) {
            // Only the middle pixel is compared, with 40 levels of leeway per channel, so edges
            // and encoding losses do not matter.
            const QRgb middle = cover.pixel(cover.width() / 2, cover.height() / 2);
            EXPECT_NEAR(qRed(middle), qRed(c.colour), 40);
            EXPECT_NEAR(qGreen(middle), qGreen(c.colour), 40);
            EXPECT_NEAR(qBlue(middle), qBlue(c.colour), 40);
        }
    }
}

// Fitting keeps the aspect ratio and may enlarge. For 200 x 100 into 50 x 50 the scale is 0.25,
// giving 50 x 25. Into 400 x 400 the scale is 2, giving 400 x 200. A zero size or a
// default-constructed artwork gives a null image.
TEST(MediaItemArtwork, FitsThePictureIntoTheSizeAsked)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const MediaItemArtwork artwork(picture);
    EXPECT_EQ(artwork.bounds(), QSize(200, 100));
    EXPECT_EQ(artwork.imageWithSize(QSize(50, 50)).size(), QSize(50, 25));
    EXPECT_EQ(artwork.imageWithSize(QSize(400, 400)).size(), QSize(400, 200));
    EXPECT_TRUE(artwork.imageWithSize(QSize(0, 0)).isNull());
    EXPECT_TRUE(MediaItemArtwork().imageWithSize(QSize(50, 50)).isNull());
}
