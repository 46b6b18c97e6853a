#include "canvas/RWCropViewController.h"
#include "dubbing/PhotoDubViewController.h"
#include "platform/core/Paths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/Toolbar.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/SoundSourceUser.h"
#include "tests/editor/BusyWindow.h"
#include "tests/editor/HeldWork.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/tools/MainScreenHost.h"

#include <QAbstractButton>
#include <QDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A camera's photo, slow to decode (bench/gaps measures the main thread while it is read), and
// small enough to be written quickly under the sanitizers.
constexpr QSize kLargePhoto(6000, 4500);

} // namespace

// A large photo is read, and then cropped, on a worker thread: after "Upload", and after the
// crop screen's "Choose", the screen shows the busy sign at once and, while the work is held,
// the window keeps serving its events; a second tap meanwhile reaches the sign, not the button
// beneath; then the real crop screen, and then the dubbing screen, opens once.
TEST(LargePhoto, IsReadAndCroppedWhileTheScreenShowsItIsBusyAndTakesNoSecondTap)
{
    ASSERT_TRUE(QDir().mkpath(core::picturesDirectory()));
    const QString path = QDir(core::picturesDirectory()).filePath("large.jpg");
    ASSERT_TRUE(testsupport::writeSlowPhoto(path, kLargePhoto));
    MainScreenHost host;
    CaptureViewController *screen = host.screen;
    QWidget *window = screen->view()->window();
    ASSERT_TRUE(tapBarItem(screen->bar(), screen->bar()->topItem()->leftBarButtonItem()));
    ui::ActionSheet *sheet = shownSheet(window);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(userinput::tap(sheet->itemButton(2)));
    auto *picker = presentedBy<ui::PhotoPickerController>(screen);
    ASSERT_NE(picker, nullptr);
    ui::PhotoPickerCell *cell = cellTitled(picker->rootList(), "large.jpg");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(userinput::tap(cell));

    // A user who taps `button` twice while its work is held off the main thread: the busy sign
    // shows at once, the window answers, the sign takes the second tap; then the work goes on.
    std::optional<HeldWork> held;
    const auto tapTwiceWhileBusy = [&](QAbstractButton *button) {
        const QPoint point = button->mapTo(window, button->rect().center());
        held.emplace();
        userinput::tapWindow(window, point);
        EXPECT_NE(shownHUD(window), nullptr)
            << "the busy sign shows as soon as the button is tapped";
        ASSERT_TRUE(held->waitUntilHolding()) << "the work was not sent off the main thread";
        EXPECT_TRUE(answersWhileBusy(window, point));
        EXPECT_EQ(held->holding(), 1) << "the second tap started the work again";
        held->release();
    };
    QAbstractButton *upload = picker->navigationBar()->buttonFor(picker->rootList()->actionItem());
    ASSERT_NE(upload, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapTwiceWhileBusy(upload));
    RWCropViewController *crop = nullptr;
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] {
            crop = qobject_cast<RWCropViewController *>(picker->topViewController());
            return crop && crop->isVisible() && !shownHUD(window);
        },
        60000));
    EXPECT_EQ(picker->viewControllers().size(), 2) << "one crop screen, for one tap";

    // Choose turns and scales the whole large photo.
    QAbstractButton *choose = nullptr;
    for (ui::BarButtonItem *item : crop->toolbar()->findChildren<ui::BarButtonItem *>()) {
        if (item->title() == QStringLiteral("Choose"))
            choose = crop->toolbar()->buttonFor(item);
    }
    ASSERT_NE(choose, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapTwiceWhileBusy(choose));
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] {
            auto *dub = dynamic_cast<PhotoDubViewController *>(picker->topViewController());
            return dub && dub->isVisible() && !shownHUD(window);
        },
        60000));
    EXPECT_EQ(picker->viewControllers().size(), 3) << "one dubbing screen, for one tap";
}
