#include "canvas/RWCropRectView.h"
#include "canvas/RWCropView.h"
#include "canvas/RWCropViewController.h"
#include "canvas/ResizeViewController.h"
#include "dubbing/PhotoDubViewController.h"
#include "editor/QKTabBar.h"
#include "platform/capture/Authorization.h"
#include "platform/capture/CaptureClock.h"
#include "platform/core/Paths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Toolbar.h"
#include "screens/trim/TrimViewController.h"
#include "shared/NResizeControl.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/dubbing/SoundSourceUser.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/SourceLoads.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/TrimOnScreen.h"

#include <QAbstractButton>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// The program as shipped, from the import sheet's "Photo" to the photo dubbing screen: a photo
// of the Pictures folder cropped at 1:1 to a forced 512 x 512 on the real crop screen.
class PhotoPathEndToEnd : public ::testing::Test {
protected:
    PhotoPathEndToEnd()
    {
        capture::forgetOpenResults();
        DubScreenUser::useMicrophone(QStringLiteral("lavfi:sine=frequency=1000:sample_rate=44100"));
        QDir().mkpath(core::picturesDirectory());
        // A 1:1 crop of it is 510 x 510, two steps short of 512.
        testsupport::fourQuarters(QSize(680, 510))
            .save(QDir(core::picturesDirectory()).filePath("quarters.png"));
    }

    // Through the sheet, the picker and the crop screen to the photo dubbing screen.
    void cropToTheDubbingScreen()
    {
        CaptureViewController *screen = host.screen;
        ASSERT_TRUE(tapBarItem(screen->bar(), screen->bar()->topItem()->leftBarButtonItem()));
        ui::ActionSheet *sheet = shownSheet(screen->view()->window());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(userinput::tap(sheet->itemButton(2)));
        picker = presentedBy<ui::PhotoPickerController>(screen);
        ASSERT_NE(picker, nullptr);
        ui::PhotoPickerCell *cell = cellTitled(picker->rootList(), "quarters.png");
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(userinput::tap(cell));
        ASSERT_TRUE(tapBarItem(picker->navigationBar(), picker->rootList()->actionItem()));
        RWCropViewController *crop = nullptr;
        ASSERT_TRUE(testsupport::runEventsUntil([&] {
            crop = qobject_cast<RWCropViewController *>(picker->topViewController());
            return crop && crop->isVisible();
        }));

        // A free crop first, with a real drag of the top-left handle: the rectangle shrinks.
        const core::Rect whole = crop->cropView()->zoomedCropRect();
        {
            NResizeControl *handle = crop->cropView()->cropRectView->topLeftCornerView;
            ASSERT_NE(handle, nullptr);
            userinput::Finger finger(handle, handle->rect().center());
            ASSERT_TRUE(finger.isDown());
            finger.moveBy(QPoint(60, 40));
            finger.lift();
        }
        ASSERT_TRUE(testsupport::runEventsUntil(
            [&] { return crop->cropView()->zoomedCropRect().width() < whole.width() - 1; }));

        // Then 1:1 on the ratio bar, which takes the largest centred square of the photo, and
        // the size forced two steps up to 512 x 512.
        ASSERT_TRUE(tapToolbar(crop, QStringLiteral("Constrains")));
        ASSERT_TRUE(tapItemBar(crop->ratioBar(), 1));
        ASSERT_TRUE(
            tapBarItem(picker->navigationBar(), crop->navigationItem()->rightBarButtonItem()));
        ResizeViewController *dialog = crop->sizeDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(testsupport::runEventsUntil(
            [dialog] { return userinput::reachable(dialog->okButton); }));
        ASSERT_EQ(dialog->lable1->text(), QStringLiteral("510"));
        ASSERT_TRUE(userinput::tap(dialog->switch1));
        ASSERT_TRUE(userinput::tap(dialog->btn2));
        ASSERT_TRUE(userinput::tap(dialog->btn2));
        ASSERT_TRUE(userinput::tap(dialog->okButton));

        ASSERT_TRUE(testsupport::runEventsUntil([&] {
            dub = qobject_cast<PhotoDubViewController *>(picker->topViewController());
            return dub && dub->isVisible();
        }));
        EXPECT_EQ(dub->image.size(), QSize(512, 512));
    }

    static bool tapToolbar(RWCropViewController *crop, const QString &title)
    {
        for (ui::BarButtonItem *item : crop->toolbar()->findChildren<ui::BarButtonItem *>()) {
            if (item->title() == title)
                return userinput::tap(crop->toolbar()->buttonFor(item));
        }
        return false;
    }

    // The new source is "im.mp4" at 512 x 512 showing the cropped photo, lasting `length`, with
    // the sound of "ao0.m4a" as it is.
    void expectTheDubbedPhoto(const RecordedSpan &length, double slack)
    {
        EXPECT_TRUE(testsupport::runEventsUntil(
            [this] { return !host.screen->presentedViewController(); }));
        const QString movie = PhotoDubViewController::oaname(2);
        EXPECT_EQ(host.screen->asset()->path(), movie);
        EXPECT_EQ(testsupport::probedPictureSize(movie), QSize(512, 512));
        EXPECT_TRUE(lastsWithin(testsupport::probedDuration(movie), length, slack));
        const QStringList sound
            = testsupport::soundPacketChecksums(PhotoDubViewController::oaname(0));
        EXPECT_FALSE(sound.isEmpty());
        EXPECT_EQ(testsupport::soundPacketChecksums(movie), sound);
        EXPECT_TRUE(
            testsupport::showsFourQuarters(testsupport::firstFrame(movie, QSize(512, 512))));
    }

    MainScreenHost host;
    ui::PhotoPickerController *picker = nullptr;
    PhotoDubViewController *dub = nullptr;
};

} // namespace

TEST_F(PhotoPathEndToEnd, RecordingTwoSecondsOverACroppedPhotoMakesItTheSource)
{
    ASSERT_NO_FATAL_FAILURE(cropToTheDubbingScreen());
    RecordedSpan span;
    const std::optional<bool> loaded
        = awaitSourceLoad(host.screen, [&] { recordOverPhoto(dub, 2.0, &span); });
    ASSERT_EQ(loaded, std::optional<bool>(true));
    expectTheDubbedPhoto(span, 0.2);
}

TEST_F(PhotoPathEndToEnd, ABuiltInTrackKeptFrom3To8GivesAFiveSecondMovie)
{
    ResourcesWithTrack resources;
    ASSERT_NO_FATAL_FAILURE(cropToTheDubbingScreen());
    const std::optional<bool> loaded = awaitSourceLoad(
        host.screen,
        [&] {
            ASSERT_NO_FATAL_FAILURE(
                fromTheBuiltInTracks({dub, dub->btnmusic(), dub->btnfilm(), dub->btntrack()}));
            TrimViewController *trim = shownTrimScreen(dub);
            ASSERT_NE(trim, nullptr);
            ASSERT_NO_FATAL_FAILURE(chooseRangeOnTrimScreen(trim, 3, 8, 0));
        },
        60000);
    ASSERT_EQ(loaded, std::optional<bool>(true));
    expectTheDubbedPhoto(RecordedSpan{5.0, 5.0}, 0.2);
}

// Over the crop screen the dubbing screen's back button is the crop screen's back item,
// "Cancel", and takes the user back to the crop.
TEST_F(PhotoPathEndToEnd, TheBackButtonOverTheCropScreenOffersCancel)
{
    ASSERT_NO_FATAL_FAILURE(cropToTheDubbingScreen());
    ui::NavigationBar *bar = picker->navigationBar();
    QWidget *window = bar->window();
    // The back button stands at the bar's left end.
    const QPoint left = bar->mapTo(window, QPoint(24, bar->height() / 2));
    auto *back = qobject_cast<QAbstractButton *>(userinput::widgetAt(window, left));
    ASSERT_NE(back, nullptr) << "no button at the bar's left end";
    EXPECT_EQ(back->text(), QStringLiteral("\u2039 Cancel"));
    userinput::tapWindow(window, left);
    EXPECT_TRUE(testsupport::runEventsUntil([&] {
        auto *crop = qobject_cast<RWCropViewController *>(picker->topViewController());
        return crop && crop->isVisible();
    }));
}
