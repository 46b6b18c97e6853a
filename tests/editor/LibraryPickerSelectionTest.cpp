#include "editor/PlayVideoViewController.h"
#include "platform/core/Paths.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/Toolbar.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenUser.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Rows of the two listings: Videos holds the folder Holiday and a clip, Holiday one clip.
constexpr int kHolidayRow = 1;
constexpr int kVideosClipRow = 2;
constexpr int kHolidayClipRow = 1;

QAbstractButton *uploadButton(ui::PhotoPickerController *picker)
{
    auto *list = qobject_cast<ui::PhotoPickerListController *>(picker->topViewController());
    return list ? picker->navigationBar()->buttonFor(list->actionItem()) : nullptr;
}

// Waits until the picker shows a listing other than `shown`, and returns it.
ui::PhotoPickerListController *nextListing(ui::PhotoPickerController *picker, QObject *shown)
{
    testsupport::runEventsUntil([&] {
        return picker->topViewController() != shown
            && qobject_cast<ui::PhotoPickerListController *>(picker->topViewController());
    });
    auto *list = qobject_cast<ui::PhotoPickerListController *>(picker->topViewController());
    return list != shown ? list : nullptr;
}

class LibraryPickerSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QDir videos(core::videosDirectory());
        ASSERT_TRUE(videos.mkpath(QStringLiteral("Holiday")));
        videosClip = videos.filePath(QStringLiteral("a-clock.mp4"));
        holidayClip = videos.filePath(QStringLiteral("Holiday/b-clock.mp4"));
        ASSERT_TRUE(QFile::copy(testsupport::clockClip(4), videosClip));
        ASSERT_TRUE(QFile::copy(testsupport::clockClip(4), holidayClip));
        picker = user.openLibrary();
        ASSERT_NE(picker, nullptr);
    }

    MainScreenUser user;
    ui::PhotoPickerController *picker = nullptr;
    QString videosClip;
    QString holidayClip;
};

} // namespace

// Upload hands over what the user sees ticked in the folder shown, never a file ticked in a
// folder left behind.
TEST_F(LibraryPickerSelection, AFileTickedInAFolderLeftBehindIsNotUploaded)
{
    ui::PhotoPickerListController *videos = picker->rootList();
    ASSERT_TRUE(userinput::tap(videos->cellForRow(kVideosClipRow)));
    ASSERT_TRUE(videos->cellForRow(kVideosClipRow)->isSelected());
    ASSERT_TRUE(uploadButton(picker)->isEnabled());

    ASSERT_TRUE(userinput::tap(videos->cellForRow(kHolidayRow)));
    ui::PhotoPickerListController *holiday = nextListing(picker, videos);
    ASSERT_NE(holiday, nullptr);
    EXPECT_FALSE(holiday->cellForRow(kHolidayClipRow)->isSelected());
    EXPECT_FALSE(uploadButton(picker)->isEnabled()) << "nothing here is ticked";
    userinput::tap(uploadButton(picker));
    testsupport::runEventsFor(100);
    EXPECT_EQ(picker->topViewController(), holiday) << "Upload took a file of another folder";

    // Back in the first folder, the file left behind is no longer ticked either.
    ASSERT_TRUE(userinput::tap(picker->navigationBar()->backButton()));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return picker->topViewController() == videos; }));
    EXPECT_FALSE(videos->cellForRow(kVideosClipRow)->isSelected());
    EXPECT_FALSE(uploadButton(picker)->isEnabled());
    EXPECT_TRUE(picker->selectedAssets().isEmpty());
}

// A file ticked where it is shown is what Upload takes, and stays ticked when the user comes
// back from its preview.
TEST_F(LibraryPickerSelection, UploadTakesTheFileTickedInTheFolderShown)
{
    ASSERT_TRUE(userinput::tap(picker->rootList()->cellForRow(kHolidayRow)));
    ui::PhotoPickerListController *holiday = nextListing(picker, picker->rootList());
    ASSERT_NE(holiday, nullptr);
    ASSERT_TRUE(userinput::tap(holiday->cellForRow(kHolidayClipRow)));
    ASSERT_TRUE(uploadButton(picker)->isEnabled());
    ASSERT_TRUE(userinput::tap(uploadButton(picker)));
    auto *chooser = qobject_cast<PlayVideoViewController *>(picker->topViewController());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->url, QUrl::fromLocalFile(holidayClip));

    ASSERT_TRUE(userinput::tap(chooser->toolbar()->buttonFor(chooser->cancelItem())));
    ASSERT_TRUE(
        testsupport::runEventsUntil([&] { return picker->topViewController() == holiday; }));
    EXPECT_TRUE(holiday->cellForRow(kHolidayClipRow)->isSelected());
    EXPECT_TRUE(uploadButton(picker)->isEnabled());
}
