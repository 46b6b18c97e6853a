/*
 * Tests the photo picker against a throwaway library on disk. Library makes Videos/Holiday and
 * Pictures in a temporary folder and points the library environment variables at them, putting the
 * old values back on destruction. The fixture copies in two clips and a file that is not media,
 * then adds an empty text file and a PNG. open() makes a PhotoPickerController the window's root.
 * The tests then drive its rows, its folder navigation, and its selection and finish handlers. The
 * static PhotoLibrary helpers for listing, length text and the saved-photos group are tested on
 * their own.
 */
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "tests/ClipFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>

using namespace ui;

namespace {

// A library of its own: Videos and Pictures folders under a temporary folder, with the
// environment pointing at them for the length of a test.
class Library {
public:
    // The current values are read before the constructor body replaces them.
    Library()
        : m_oldVideos(qgetenv("REELHUE_VIDEOS"))
        , m_oldPictures(qgetenv("REELHUE_PICTURES"))
    {
        QDir(m_root.path()).mkpath(QStringLiteral("Videos/Holiday"));
        QDir(m_root.path()).mkpath(QStringLiteral("Pictures"));
        testenv::replace("REELHUE_VIDEOS", QFile::encodeName(videos()));
        testenv::replace(
            "REELHUE_PICTURES", QFile::encodeName(m_root.filePath(QStringLiteral("Pictures"))));
    }
    ~Library()
    {
        testenv::replace("REELHUE_VIDEOS", m_oldVideos);
        testenv::replace("REELHUE_PICTURES", m_oldPictures);
    }
    QString videos() const { return m_root.filePath(QStringLiteral("Videos")); }
    // Copies into Videos and returns the destination path. name may include a subfolder, as with
    // Holiday/sea.mp4.
    QString add(const QString &source, const QString &name) const
    {
        const QString path = QDir(videos()).filePath(name);
        QFile::copy(source, path);
        return path;
    }

private:
    QTemporaryDir m_root;
    QByteArray m_oldVideos;
    QByteArray m_oldPictures;
};

// Collects the title of every row, in list order.
QStringList titles(PhotoPickerListController *list)
{
    QStringList shown;
    for (int row = 0; row < list->entries().size(); ++row)
        shown << list->cellForRow(row)->title();
    return shown;
}

bool describeAll(PhotoPickerListController *list)
{
    // Waits up to 20000 ms until every media row is described. Parent rows and folder rows are not
    // waited on.
    return testsupport::runEventsUntil(
        [list] {
            for (int row = 0; row < list->entries().size(); ++row) {
                if (list->entries().at(row).kind == PhotoLibrary::Entry::Kind::Media
                    && !list->isDescribed(row))
                    return false;
            }
            return true;
        },
        20000);
}

class PhotoPickerTest : public ::testing::Test {
protected:
    PhotoPickerTest()
    {
        library.add(testsupport::barsWithoutAudio(), QStringLiteral("b-bars.mp4"));
        library.add(testsupport::solidColour(QStringLiteral("red")), QStringLiteral("a-red.mov"));
        // This file has a video extension but is not media. It is still listed, but it gets no
        // length and no picture.
        library.add(testsupport::notMedia(), QStringLiteral("c-broken.mp4"));
        // The empty text file and the PNG show whether the listing filters by media type.
        QFile notes(QDir(library.videos()).filePath(QStringLiteral("notes.txt")));
        notes.open(QIODevice::WriteOnly);
        QImage still(8, 8, QImage::Format_RGB32);
        still.fill(Qt::blue);
        still.save(QDir(library.videos()).filePath(QStringLiteral("still.png")));
    }

    PhotoPickerController *open(LibraryMediaType type, const QUrl &group = {})
    {
        auto *picker = new PhotoPickerController(group, type);
        picker->setActionTitle(QStringLiteral("Upload"));
        window.setRootViewController(picker);
        window.show();
        return picker;
    }

    Library library;
    PhoneWindow window;
};

} // namespace

TEST_F(PhotoPickerTest, ListsTheFolderOfEachMediaTypeWithFoldersFirst)
{
    struct Case {
        LibraryMediaType type;
        QStringList titles;
    };
    // The parent row comes first, then folders, then files by name. notes.txt never appears, and
    // still.png appears only for photos.
    const Case cases[] = {
        {LibraryMediaType::Videos, {"..", "Holiday", "a-red.mov", "b-bars.mp4", "c-broken.mp4"}},
        {LibraryMediaType::Photos, {"..", "Holiday", "still.png"}},
    };
    for (const Case &c : cases) {
        // The photos are listed from the videos folder, opened as a group.
        const QUrl group
            = c.type == LibraryMediaType::Videos ? QUrl() : QUrl::fromLocalFile(library.videos());
        PhotoPickerController *picker = open(c.type, group);
        EXPECT_EQ(titles(picker->rootList()), c.titles);
        // The bar title reads Videos for both media types.
        EXPECT_EQ(picker->navigationBar()->shownTitle(), QStringLiteral("Videos"));
    }
}

TEST_F(PhotoPickerTest, VideosShowTheirLengthAndFirstPicture)
{
    PhotoPickerListController *list = open(LibraryMediaType::Videos)->rootList();
    ASSERT_TRUE(describeAll(list));
    struct Row {
        int row;
        QString detail;
        bool picture;
    };
    // Rows 2 to 4 are a-red.mov, b-bars.mp4 and c-broken.mp4. The broken file has no length and no
    // picture.
    const Row rows[] = {{2, "0:01", true}, {3, "0:10", true}, {4, "", false}};
    for (const Row &r : rows) {
        PhotoPickerCell *cell = list->cellForRow(r.row);
        EXPECT_EQ(cell->detail(), r.detail) << r.row;
        EXPECT_EQ(!cell->thumbnail().isNull(), r.picture) << r.row;
    }
    const QImage red = list->cellForRow(2)->thumbnail();
    // The centre of the red clip's picture must read strongly red and weakly green.
    EXPECT_GT(qRed(red.pixel(red.width() / 2, red.height() / 2)), 200);
    EXPECT_LT(qGreen(red.pixel(red.width() / 2, red.height() / 2)), 60);
    EXPECT_NEAR(list->assetAt(3).duration, 10.0, 0.1);
}

TEST_F(PhotoPickerTest, BrowsesIntoAFolderAndOnToItsParent)
{
    library.add(
        testsupport::solidColour(QStringLiteral("blue")), QStringLiteral("Holiday/sea.mp4"));
    PhotoPickerController *picker = open(LibraryMediaType::Videos);
    // Row 1 is the Holiday folder, and tapping it pushes a new list controller.
    ASSERT_TRUE(userinput::tap(picker->rootList()->cellForRow(1)));
    auto *holiday = qobject_cast<PhotoPickerListController *>(picker->topViewController());
    ASSERT_NE(holiday, picker->rootList());
    ASSERT_NE(holiday, nullptr);
    EXPECT_EQ(titles(holiday), QStringList({"..", "sea.mp4"}));
    ASSERT_NE(picker->navigationBar()->backButton(), nullptr);

    ASSERT_TRUE(userinput::tap(holiday->cellForRow(0))); // ".."
    auto *parent = qobject_cast<PhotoPickerListController *>(picker->topViewController());
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(QDir(parent->folder()), QDir(library.videos()));
    // Going up through ".." pushes another list instead of popping. The stack then holds root,
    // Holiday and the parent, three in all.
    EXPECT_EQ(picker->viewControllers().size(), 3);
}

TEST_F(PhotoPickerTest, SingleSelectionHandsOverTheLastTappedFile)
{
    PhotoPickerController *picker = open(LibraryMediaType::Videos);
    QList<QUrl> urls;
    QList<LibraryAsset> assets;
    int finished = 0;
    picker->setSelectionHandler([&](const QList<QUrl> &u, const QList<LibraryAsset> &a) {
        urls = u;
        assets = a;
    });
    picker->setFinishHandler([&] { ++finished; });
    PhotoPickerListController *list = picker->rootList();
    ASSERT_TRUE(describeAll(list));
    BarButtonItem *action = list->actionItem();
    EXPECT_EQ(action->title(), QStringLiteral("Upload"));
    EXPECT_FALSE(action->isEnabled());

    // With single selection, the second tap moves the choice from row 2 to row 3.
    EXPECT_TRUE(userinput::tap(list->cellForRow(2)));
    EXPECT_TRUE(userinput::tap(list->cellForRow(3)));
    EXPECT_FALSE(list->cellForRow(2)->isSelected());
    EXPECT_TRUE(list->cellForRow(3)->isSelected());
    ASSERT_TRUE(action->isEnabled());
    // The action hands over only b-bars.mp4, together with its length and picture.
    ASSERT_TRUE(userinput::tap(picker->navigationBar()->buttonFor(action)));
    const QUrl bars = QUrl::fromLocalFile(QDir(library.videos()).filePath("b-bars.mp4"));
    EXPECT_EQ(urls, QList<QUrl>({bars}));
    ASSERT_EQ(assets.size(), 1);
    EXPECT_EQ(assets[0].url, bars);
    EXPECT_NEAR(assets[0].duration, 10.0, 0.1);
    EXPECT_FALSE(assets[0].thumbnail.isNull());

    // Tapping the chosen file again takes the choice back; the action then reports nothing.
    EXPECT_TRUE(userinput::tap(list->cellForRow(3)));
    EXPECT_FALSE(action->isEnabled());
    urls.clear();
    // The action is disabled now, so only code can finish the picking.
    picker->finishPicking();
    EXPECT_TRUE(urls.isEmpty());

    // The left bar item ends the picking and runs the finish handler without calling the selection
    // handler.
    ASSERT_TRUE(userinput::tap(
        picker->navigationBar()->buttonFor(list->navigationItem()->leftBarButtonItem())));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(urls.isEmpty());
}

TEST_F(PhotoPickerTest, MultipleSelectionKeepsEveryTappedFile)
{
    PhotoPickerController *picker = open(LibraryMediaType::Videos);
    picker->setAllowsMultipleSelection(true);
    EXPECT_TRUE(userinput::tap(picker->rootList()->cellForRow(2)));
    EXPECT_TRUE(userinput::tap(picker->rootList()->cellForRow(3)));
    EXPECT_EQ(picker->selectedAssets().size(), 2);
    // Turning multiple selection off leaves one of the two chosen assets.
    picker->setAllowsMultipleSelection(false);
    EXPECT_EQ(picker->selectedAssets().size(), 1);
}

TEST(PhotoLibrary, AMissingFolderListsNothing)
{
    QTemporaryDir root;
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(PhotoLibrary::entries(root.filePath("gone"), LibraryMediaType::Videos).isEmpty());
}

TEST(PhotoLibrary, LengthsReadAsMinutesAndSeconds)
{
    struct Case {
        double seconds;
        const char *text;
    };
    // Lengths are rounded to whole seconds before they are split, so 59.6 reads 1:00 and 7.4 reads
    // 0:07. Hours are shown for 3600 and above, for example 3725 gives 1:02:05. A negative length
    // gives empty text.
    const Case cases[] = {{0, "0:00"}, {7.4, "0:07"}, {59.6, "1:00"}, {65, "1:05"},
        {3600, "1:00:00"}, {3725, "1:02:05"}, {-1, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(PhotoLibrary::durationText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(PhotoLibrary, TheSavedPhotosGroupIsTheAlbumFolderOrAFailure)
{
    QTemporaryDir root;
    QFile(root.filePath("file")).open(QIODevice::WriteOnly);
    const QByteArray old = qgetenv("REELHUE_ALBUM");
    struct Case {
        QString album;
        bool found;
    };
    // A path where nothing exists yet counts as found, while a path taken by a plain file reports
    // an error.
    const Case cases[] = {{root.filePath("Album"), true}, {root.filePath("file"), false}};
    for (const Case &c : cases) {
        testenv::replace("REELHUE_ALBUM", QFile::encodeName(c.album));
        // The lock guards the two optionals, which the callbacks set while the wait loop reads
        // them.
        std::mutex mutex;
        std::optional<QUrl> group;
        std::optional<QString> error;
        PhotoLibrary::enumerateSavedPhotosGroup(
            [&](const QUrl &url) {
                std::lock_guard lock(mutex);
                group = url;
            },
            [&](const QString &why) {
                std::lock_guard lock(mutex);
                error = why;
            });
        EXPECT_TRUE(testsupport::runEventsUntil([&] {
            std::lock_guard lock(mutex);
            return group || error;
        }));
        std::lock_guard lock(mutex);
        EXPECT_EQ(group.has_value(), c.found) << c.album.toStdString();
        EXPECT_EQ(error.has_value(), !c.found) << c.album.toStdString();
        if (group) {
            // On success the group URL is the album path itself.
            EXPECT_EQ(*group, QUrl::fromLocalFile(c.album));
        }
    }
    // Puts back the album variable that was saved before the loop.
    testenv::replace("REELHUE_ALBUM", old);
}
