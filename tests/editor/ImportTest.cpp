/*
 * Drives the main screen's import paths as a user would: the import sheet, the library picker with
 * its preview-and-choose screen, the system picker and camera callbacks, and the camera roll. Each
 * test starts from a fresh app whose main screen holds a sample clip with one colour edit.
 * expectUntouched checks that state, so paths that must change nothing are shown to keep it. A
 * successful import is shown to replace the source and clear every edit. Files are copied into the
 * Videos folder so that the picker has rows to list.
 */
#include "editor/AppDelegate.h"
#include "editor/CaptureViewController.h"
#include "editor/PlayVideoViewController.h"
#include "engine/EditCmd.h"
#include "platform/core/Paths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/Toolbar.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/SourceLoads.h"
#include "tests/editor/StripScrubs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The library's rows, in the order the picker lists them (after "..").
constexpr int kBarsRow = 1;
// The file holding no media, listed after a-bars.mp4.
constexpr int kBrokenRow = 2;

// Compares every byte with a value-initialised ColorParam, so any field an edit set makes it
// false; used to show that an import cleared the colour settings.
bool isAllZero(const ColorParam &p)
{
    const ColorParam zero{};
    return std::memcmp(&p, &zero, sizeof p) == 0;
}

// The hue of 0.5 is what expectUntouched reads back to tell that the edit is still in place.
std::shared_ptr<EditCmd> colourCommand()
{
    auto command = std::make_shared<EditCmd>();
    command->cmdtype = EditCmd::kColor;
    command->cp.hue = 0.5f;
    return command;
}

class ImportTest : public ::testing::Test {
protected:
    ImportTest()
    {
        // The user's Videos folder of this test run: a ten-second clip and a broken one.
        QDir().mkpath(core::videosDirectory());
        bars = QDir(core::videosDirectory()).filePath(QStringLiteral("a-bars.mp4"));
        broken = QDir(core::videosDirectory()).filePath(QStringLiteral("b-broken.mp4"));
        QFile::copy(testsupport::barsWithoutAudio(), bars);
        QFile::copy(testsupport::notMedia(), broken);

        // An opener that does nothing and answers false means the rating prompt opens no link
        // while the tests run.
        ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
        // Launching builds the main screen that every test drives.
        delegate.application_didFinishLaunchingWithOptions(qApp, {});
        screen = delegate.mainViewController();
        // An edit the import must clear, or keep when nothing is imported.
        screen->doCmd(colourCommand());
        // Recorded after the edit; expectUntouched compares the screen's asset with this pointer.
        sample = screen->asset();
    }

    ui::ActionSheet *openSheet()
    {
        // The left item of the screen's bar opens the import sheet.
        tapBarItem(screen->bar(), screen->bar()->topItem()->leftBarButtonItem());
        // Sheets closed earlier may wait to be deleted.
        for (auto *sheet : screen->view()->window()->findChildren<ui::ActionSheet *>()) {
            if (!sheet->isClosing())
                return sheet;
        }
        return nullptr;
    }

    // Opens the picker through the import sheet's "Video" item.
    ui::PhotoPickerController *openLibrary()
    {
        ui::ActionSheet *sheet = openSheet();
        if (!sheet)
            return nullptr;
        // Item 1 is Video, as TheSheetOffersTheCameraTheLibraryAndPhotos checks.
        userinput::tap(sheet->itemButton(1));
        testsupport::runEventsUntil([this] { return screen->presentedViewController(); });
        // The cast gives null if nothing was presented in time or if what came is not a photo
        // picker.
        return qobject_cast<ui::PhotoPickerController *>(screen->presentedViewController());
    }

    // Picks a row of the library and shows it on the preview-and-choose screen.
    PlayVideoViewController *preview(ui::PhotoPickerController *picker, int row)
    {
        ui::PhotoPickerListController *list = picker->rootList();
        userinput::tap(list->cellForRow(row));
        // Tapping the row first selects it, which the action item needs before it will open the
        // preview.
        tapBarItem(picker->navigationBar(), list->actionItem());
        return qobject_cast<PlayVideoViewController *>(picker->topViewController());
    }

    bool dismissed()
    {
        // True once the screen presents nothing, within runEventsUntil's wait.
        return testsupport::runEventsUntil([this] { return !screen->presentedViewController(); });
    }

    // The edits made in the constructor are all still there.
    void expectUntouched()
    {
        // Together these mark the constructor's state: the same asset and URL, the hue, one
        // command with undo enabled, and one frame filter.
        EXPECT_EQ(screen->asset(), sample);
        EXPECT_EQ(screen->url(), QUrl::fromLocalFile(sample->path()));
        EXPECT_EQ(screen->cp().hue, 0.5f);
        EXPECT_EQ(screen->cmd()->cmdlist.size(), 1u);
        EXPECT_TRUE(screen->undobtn()->isEnabled());
        EXPECT_EQ(screen->frameFilterCount(), 1u);
    }

    QString bars;
    QString broken;
    AppDelegate delegate;
    CaptureViewController *screen = nullptr;
    std::shared_ptr<media::Asset> sample;
};

} // namespace

TEST_F(ImportTest, TheSheetOffersTheCameraTheLibraryAndPhotos)
{
    ui::ActionSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->itemCount(), 3);
    EXPECT_EQ(sheet->itemButton(0)->text(), QStringLiteral("Camera"));
    EXPECT_EQ(sheet->itemButton(1)->text(), QStringLiteral("Video"));
    EXPECT_EQ(sheet->itemButton(2)->text(), QStringLiteral("Photo"));
    for (int item = 0; item < 3; ++item)
        EXPECT_FALSE(sheet->itemButton(item)->icon().isNull()) << item;
    EXPECT_EQ(sheet->cancelButton()->text(), QStringLiteral("Cancel"));
    // Cancel must close the sheet and change nothing.
    ASSERT_TRUE(userinput::tap(sheet->cancelButton()));
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return !screen->presentedViewController(); }));
    expectUntouched();
}

TEST_F(ImportTest, TheLibraryPickerListsTheUsersVideosInItsBarColours)
{
    ui::PhotoPickerController *picker = openLibrary();
    ASSERT_NE(picker, nullptr);
    // The picker lists videos only, takes a single file, and labels its action Upload.
    EXPECT_EQ(picker->mediaType(), ui::LibraryMediaType::Videos);
    EXPECT_EQ(picker->actionTitle(), QStringLiteral("Upload"));
    EXPECT_FALSE(picker->allowsMultipleSelection());
    ui::NavigationBar *bar = picker->navigationBar();
    EXPECT_FALSE(bar->isTranslucent());
    EXPECT_EQ(bar->barTintColor(), ui::palette::skyBlue());
    EXPECT_EQ(bar->tintColor(), QColor(Qt::white));
    EXPECT_EQ(bar->barStyle(), ui::NavigationBar::Style::Black);
    EXPECT_EQ(picker->rootList()->cellForRow(kBarsRow)->title(), QStringLiteral("a-bars.mp4"));
    // The detail shows the clip's length, which fills in after the row appears, so it is awaited
    // for up to 20 seconds; the ten-second bars clip reads 0:10.
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return picker->rootList()->cellForRow(kBarsRow)->detail() == "0:10"; }, 20000));
}

TEST_F(ImportTest, ChoosingAPickedVideoMakesItTheSourceWithNoEdits)
{
    PlayVideoViewController *chooser = preview(openLibrary(), kBarsRow);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->url, QUrl::fromLocalFile(bars));
    // The preview plays the picked file on its own; the main screen has not changed yet.
    ASSERT_NE(chooser->vview(), nullptr);
    EXPECT_EQ(chooser->vview()->myass->path(), bars);
    // The preview's own strip gets one thumbnail a second, so ten for the bars clip.
    EXPECT_TRUE(
        testsupport::runEventsUntil([&] { return chooser->sc() && chooser->sc()->N == 10; }));
    // The toolbar sits at the bottom of the 375 by 667 window: 667 - 44 = 623.
    EXPECT_EQ(chooser->toolbar()->geometry(), QRect(0, 667 - 44, 375, 44));
    EXPECT_EQ(chooser->cancelItem()->title(), QStringLiteral("Cancel"));
    expectUntouched();

    // awaitSourceLoad makes the tap and reports the load's outcome: true when the file loaded,
    // false when it failed.
    const std::optional<bool> loaded = awaitSourceLoad(screen,
        [&] { ASSERT_TRUE(userinput::tap(chooser->toolbar()->buttonFor(chooser->chooseItem()))); });
    EXPECT_EQ(loaded, true);
    ASSERT_TRUE(dismissed());
    EXPECT_EQ(screen->url(), QUrl::fromLocalFile(bars));
    EXPECT_EQ(screen->asset()->path(), bars);
    // A new source brings disabled undo and redo, zeroed colour settings, no commands and no frame
    // filters.
    EXPECT_FALSE(screen->undobtn()->isEnabled());
    EXPECT_FALSE(screen->redobtn()->isEnabled());
    EXPECT_TRUE(isAllZero(screen->cp()));
    EXPECT_TRUE(screen->cmd()->cmdlist.empty());
    EXPECT_EQ(screen->frameFilterCount(), 0u);
    // The strip shows the new video: ten seconds, one thumbnail a second.
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return screen->sc()->N == 10 && screen->sc()->dcount() == 0; }, 20000));
    EXPECT_NEAR(screen->sc()->duration, 10.0f, 0.1f);
}

TEST_F(ImportTest, CancelOnThePreviewGoesBackToThePickerAndClosingItKeepsEverything)
{
    ui::PhotoPickerController *picker = openLibrary();
    ASSERT_NE(picker, nullptr);
    PlayVideoViewController *chooser = preview(picker, kBarsRow);
    ASSERT_NE(chooser, nullptr);
    // The QPointer turns null when the player is deleted, which shows the player went with the
    // preview.
    const QPointer<SLVideoView> player = chooser->vview();
    ASSERT_TRUE(userinput::tap(chooser->toolbar()->buttonFor(chooser->cancelItem())));
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return picker->topViewController() == picker->rootList(); }));
    // Objects scheduled for deletion only go when deferred deletes run, so the player check below
    // needs this.
    testsupport::runDeferredDeletes();
    EXPECT_EQ(screen->presentedViewController(), picker);
    EXPECT_FALSE(picker->isNavigationBarHidden());
    EXPECT_TRUE(player.isNull()) << "the preview's player goes with the preview";
    expectUntouched();

    // The root list's left item closes the picker; closing it after a cancelled preview still
    // keeps the edits.
    ui::BarButtonItem *close = picker->rootList()->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), close));
    ASSERT_TRUE(dismissed());
    expectUntouched();
}

TEST_F(ImportTest, AnEmptySelectionOrABrokenFileChangesNothing)
{
    ui::PhotoPickerController *picker = openLibrary();
    ASSERT_NE(picker, nullptr);
    // The action item is disabled while nothing is picked: only code can pick nothing.
    picker->selectionHandler()({}, {});
    EXPECT_EQ(picker->viewControllers().size(), 1);

    // The broken row's preview opens, but choosing it makes the load fail.
    PlayVideoViewController *chooser = preview(picker, kBrokenRow);
    ASSERT_NE(chooser, nullptr);
    const std::optional<bool> loaded = awaitSourceLoad(screen,
        [&] { ASSERT_TRUE(userinput::tap(chooser->toolbar()->buttonFor(chooser->chooseItem()))); });
    EXPECT_EQ(loaded, false);
    ASSERT_TRUE(dismissed());
    expectUntouched();
    // The failure is reported in an alert titled Video, and the edits stay.
    auto *alert = screen->view()->window()->findChild<ui::AlertView *>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("Video"));
}

// Items 1 and 2 open the photo picker for videos and for photos. Item 0, Camera, opens no photo
// picker. Indexes 3 and -1 lie outside the sheet's three items and open nothing.
TEST_F(ImportTest, SheetIndexesOpenTheirPickers)
{
    struct Case {
        int index;
        bool presents;
        ui::LibraryMediaType type;
    };
    const Case cases[] = {
        {1, true, ui::LibraryMediaType::Videos},
        {2, true, ui::LibraryMediaType::Photos},
        {0, false, {}},
        {3, false, {}},
        {-1, false, {}},
    };
    for (const Case &c : cases) {
        ui::ActionSheet *sheet = openSheet();
        ASSERT_NE(sheet, nullptr) << c.index;
        // Items the sheet has are tapped as a user would tap them.
        if (c.index >= 0 && c.index < sheet->itemCount()) {
            ASSERT_TRUE(userinput::tap(sheet->itemButton(c.index))) << c.index;
        } else {
            // The sheet has no such item, so only code can report it.
            const QPointer<ui::ActionSheet> closing(sheet);
            ASSERT_TRUE(userinput::tap(sheet->cancelButton())) << c.index;
            testsupport::runEventsUntil([&closing] { return !closing || closing->isHidden(); });
            screen->didClickOnImageIndex(c.index);
        }
        const auto presentedPicker = [&] {
            return qobject_cast<ui::PhotoPickerController *>(screen->presentedViewController());
        };
        // A picker that should come is awaited; one that should not gets a moment to turn up.
        testsupport::runEventsUntil(
            [&] { return presentedPicker() != nullptr; }, c.presents ? 5000 : 20);
        auto *picker = presentedPicker();
        EXPECT_EQ(picker != nullptr, c.presents) << c.index;
        if (!picker)
            continue;
        EXPECT_EQ(picker->mediaType(), c.type) << c.index;
        EXPECT_EQ(picker->actionTitle(), QStringLiteral("Upload"));
        // Closing the picker returns to the main screen, ready for the next case's sheet.
        ASSERT_TRUE(tapBarItem(
            picker->navigationBar(), picker->rootList()->navigationItem()->leftBarButtonItem()))
            << c.index;
        ASSERT_TRUE(dismissed()) << c.index;
    }
    // No case, whether or not it opened a picker, touches the edits.
    expectUntouched();
}

// The four answers without a file must start no load. The camera clip and the picked movie must
// load the bars clip and clear the edits.
TEST_F(ImportTest, CameraAndSystemPickerResultsLoadOnlyAFile)
{
    struct Case {
        const char *name;
        std::function<void(CaptureViewController *, ui::ImagePickerController *, QUrl)> answer;
        bool withFile;
    };
    const Case cases[] = {
        {"no media URL",
            [](CaptureViewController *s, ui::ImagePickerController *p, QUrl) {
                s->imagePickerController_didFinishPickingMediaWithInfo(p, {});
            },
            false},
        {"cancel",
            [](CaptureViewController *s, ui::ImagePickerController *p, QUrl) {
                s->imagePickerControllerDidCancel(p);
            },
            false},
        {"camera cancel",
            [](CaptureViewController *s, ui::ImagePickerController *, QUrl) { s->onqdcancel(); },
            false},
        {"camera without a clip",
            [](CaptureViewController *s, ui::ImagePickerController *, QUrl) {
                s->onqddone(QUrl());
            },
            false},
        {"camera clip",
            [](CaptureViewController *s, ui::ImagePickerController *, QUrl clip) {
                s->onqddone(clip);
            },
            true},
        {"picked movie",
            [](CaptureViewController *s, ui::ImagePickerController *p, QUrl clip) {
                s->imagePickerController_didFinishPickingMediaWithInfo(
                    p, {{ui::ImagePickerController::kMediaURL, clip}});
            },
            true},
    };
    for (const Case &c : cases) {
        auto *picker = new ui::ImagePickerController;
        // A real picker is presented without animation so that each answer has one to dismiss.
        screen->presentViewController(picker, false);
        // Only an answer with a file starts a load.
        const std::optional<bool> loaded = awaitSourceLoad(
            screen, [&] { c.answer(screen, picker, QUrl::fromLocalFile(bars)); },
            c.withFile ? 30000 : 0);
        ASSERT_TRUE(dismissed()) << c.name;
        if (!c.withFile) {
            EXPECT_EQ(loaded, std::nullopt) << c.name;
            expectUntouched();
            continue;
        }
        EXPECT_EQ(loaded, true) << c.name;
        EXPECT_EQ(screen->asset()->path(), bars) << c.name;
        EXPECT_TRUE(screen->cmd()->cmdlist.empty()) << c.name;
        EXPECT_TRUE(isAllZero(screen->cp())) << c.name;
        // Back to the state the next case expects.
        ASSERT_TRUE(loadSource(screen, sample->path()));
        screen->doCmd(colourCommand());
        sample = screen->asset();
    }
}

TEST_F(ImportTest, ScrubbingThePreviewSeeksItsPlayerAndSaysSo)
{
    PlayVideoViewController *chooser = preview(openLibrary(), kBarsRow);
    ASSERT_NE(chooser, nullptr);
    VScrubber *strip = chooser->sc();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return strip->N == 10; }));
    // A slow drag stops where the finger lifts and seeks there at once; a quick one glides on
    // and seeks once the strip comes to rest.
    const StripScrubs scrubs = scrubStrip(strip);
    const float rested = scrubs.rested;
    EXPECT_GT(scrubs.stopped, 0);
    // The quick drag glides on past the point where the slow one stopped.
    EXPECT_GT(rested, scrubs.stopped);
    // The screen's own lines come in this order.
    expectLinesInOrder(scrubs.log,
        {"Scrolling...", "scrollViewDidEndDragging  -  End of Scrolling.,0",
            consoleTime(scrubs.stopped), "Scrolling...",
            "scrollViewDidEndDragging  -  End of Scrolling.,1",
            "scrollViewDidEndDecelerating  -   End of Scrolling.", consoleTime(rested),
            "now seek begin", "now seek end"});
    // Seeking leaves the preview paused.
    EXPECT_FALSE(chooser->vview()->isPlaying());
    // A seek decodes from the last key frame: on a busy machine that can take seconds.
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] {
            return std::abs(chooser->vview()->player()->currentTime().seconds() - rested) < 0.2;
        },
        testsupport::kFrameWaitMs));

    // Calling playEnd as if playback had reached the end returns the strip to offset 0 and the
    // player to the start.
    chooser->playEnd(chooser->vview());
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return strip->contentOffset().x() == 0; }));
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return chooser->vview()->player()->currentTime().seconds() < 0.2; },
        testsupport::kFrameWaitMs));
}

TEST_F(ImportTest, TheCameraRollIsTheAlbumFolder)
{
    // The camera roll opens the video picker on the album folder, not the Videos folder.
    screen->browseCameraRoll();
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return screen->presentedViewController(); }));
    auto *picker = qobject_cast<ui::PhotoPickerController *>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(QDir(picker->rootList()->folder()), QDir(core::albumDirectory()));
    EXPECT_EQ(picker->mediaType(), ui::LibraryMediaType::Videos);
}
