/*
 * Tests MediaPickerController presented over a PhoneWindow, with REELHUE_MUSIC pointing at a
 * folder that testsupport::fillMusicFolder fills. Owner keeps every pick list and counts every
 * cancel the picker sends. The fixture's rowTitled waits until each row is described before
 * searching titles. Tests cover titles, lengths and covers, picks of playable and unusable files,
 * a pick before reading finishes, and cancel on full, empty and missing folders.
 */
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/MediaPickerListController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/StatusHud.h"
#include "tests/MusicFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace ui;

namespace {

// The picker's owner as a screen sees it: what it was told, in order.
class Owner : public MediaPickerControllerDelegate {
public:
    void mediaPicker_didPickMediaItems(
        MediaPickerController *, const QList<media::MediaItem> &items) override
    {
        // One entry per report, so a test can check both how many reports came and what each held.
        picks.append(items);
    }
    void mediaPickerDidCancel(MediaPickerController *) override { ++cancels; }

    QList<QList<media::MediaItem>> picks;
    int cancels = 0;
};

class MediaPickerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // Shows the picker over a plain screen, with the Music folder at `folder`.
    MediaPickerController *open(const QString &folder)
    {
        // emplace destroys any earlier ScopedEnvironment before setting the new value, so repeated
        // opens in a loop each point at their own folder.
        music.emplace("REELHUE_MUSIC", folder);
        window.setRootViewController(new ViewController);
        window.show();
        auto *picker = new MediaPickerController(QStringLiteral("Music"));
        picker->delegate = &owner;
        // Presented without animation, so the picker is on screen as soon as this returns.
        window.rootViewController()->presentViewController(picker, false);
        return picker;
    }

    // The row showing `title` once every song is read; -1 when none does.
    int rowTitled(MediaPickerListController *list, const QString &title)
    {
        const int count = int(list->songPaths().size());
        // Rows are described as events run. If they never all finish, the EXPECT fails and the
        // search below still runs on what is there.
        EXPECT_TRUE(testsupport::runEventsUntil([&] {
            for (int row = 0; row < count; ++row) {
                if (!list->isDescribed(row))
                    return false;
            }
            return true;
        }));
        for (int row = 0; row < count; ++row) {
            if (list->cellForRow(row)->title() == title)
                return row;
        }
        return -1;
    }

    QTemporaryDir root;
    std::optional<ScopedEnvironment> music;
    PhoneWindow window;
    Owner owner;
};

} // namespace

TEST_F(MediaPickerTest, ShowsEachSongWithItsTitleLengthAndCoverUnderTheOwnersTitle)
{
    ASSERT_TRUE(testsupport::fillMusicFolder(root.filePath("Music")));
    MediaPickerController *picker = open(root.filePath("Music"));
    EXPECT_EQ(picker->navigationBar()->shownTitle(), QStringLiteral("Music"));
    MediaPickerListController *list = picker->songList();
    const int harbour = rowTitled(list, "Harbour Lights");
    ASSERT_GE(harbour, 0);
    EXPECT_EQ(list->cellForRow(harbour)->detail(), QStringLiteral("0:03"));
    EXPECT_FALSE(list->cellForRow(harbour)->thumbnail().isNull());
    const int encore = rowTitled(list, "Encore");
    ASSERT_GE(encore, 0);
    EXPECT_TRUE(list->cellForRow(encore)->thumbnail().isNull());
    // The folder holds a file called notes, but no row shows it.
    EXPECT_EQ(rowTitled(list, "notes"), -1) << "only sound files are offered";
}

TEST_F(MediaPickerTest, ATapPicksThatSongAndAFileThatCannotBeUsedComesWithoutAURL)
{
    ASSERT_TRUE(testsupport::fillMusicFolder(root.filePath("Music")));
    struct Case {
        const char *title;
        bool playable;
        QString unusableReason;
    };
    // A playable song has an asset URL. silent-data comes without a URL and without a reason,
    // while broken comes without a URL and with a reason.
    const Case cases[] = {{"Harbour Lights", true, {}}, {"silent-data", false, {}},
        {"broken", false, "The file is not a sound file."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        owner.picks.clear();
        MediaPickerController *picker = open(root.filePath("Music"));
        const int row = rowTitled(picker->songList(), c.title);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(userinput::tap(picker->songList()->cellForRow(row)));
        ASSERT_EQ(owner.picks.size(), 1);
        ASSERT_EQ(owner.picks[0].size(), 1);
        const media::MediaItem &item = owner.picks[0][0];
        EXPECT_EQ(item.title, QString::fromLatin1(c.title));
        EXPECT_EQ(item.assetURL.isEmpty(), !c.playable);
        EXPECT_EQ(item.unusableReason, c.unusableReason);
        EXPECT_FALSE(item.isCloudItem);
        EXPECT_EQ(owner.cancels, 0);
        // Dismissing and then running deferred deletes removes this picker before the next
        // iteration opens a new one.
        window.rootViewController()->dismissViewController(false);
        testsupport::runDeferredDeletes();
    }
}

TEST_F(MediaPickerTest, ASongTappedBeforeItIsReadIsReadWhole)
{
    ASSERT_TRUE(testsupport::fillMusicFolder(root.filePath("Music")));
    MediaPickerController *picker = open(root.filePath("Music"));
    // The first row is tapped at once, before the list's own reading can have reached it.
    PhotoPickerCell *first = picker->songList()->cellForRow(1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(userinput::tap(first));
    // The pick waits until the song is read, and then comes with its length of about 3 and its
    // cover.
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !owner.picks.isEmpty(); }));
    EXPECT_FALSE(StatusHud::isVisible());
    ASSERT_EQ(owner.picks.size(), 1);
    EXPECT_EQ(owner.picks[0][0].title, QStringLiteral("Harbour Lights"));
    EXPECT_NEAR(owner.picks[0][0].playbackDuration, 3.0, 0.1);
    EXPECT_FALSE(owner.picks[0][0].artwork.isNull());
}

TEST_F(MediaPickerTest, CancelReportsNothingPickedWhateverTheFolder)
{
    ASSERT_TRUE(testsupport::fillMusicFolder(root.filePath("Music")));
    ASSERT_TRUE(QDir(root.path()).mkdir("Empty"));
    struct Case {
        const char *folder;
        int rows;
    };
    // Music holds 5 songs. Empty has none, and Gone was never created, yet cancel still works in
    // both.
    const Case cases[] = {{"Music", 5}, {"Empty", 0}, {"Gone", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        // Only cancels is reset: picks must stay empty across every case.
        owner.cancels = 0;
        MediaPickerController *picker = open(root.filePath(c.folder));
        EXPECT_EQ(picker->songList()->songPaths().size(), c.rows);
        BarButtonItem *cancel = picker->songList()->navigationItem()->leftBarButtonItem();
        ASSERT_NE(cancel, nullptr);
        ASSERT_TRUE(userinput::tap(picker->navigationBar()->buttonFor(cancel)));
        EXPECT_EQ(owner.cancels, 1);
        EXPECT_TRUE(owner.picks.isEmpty());
        window.rootViewController()->dismissViewController(false);
        testsupport::runDeferredDeletes();
    }
}
