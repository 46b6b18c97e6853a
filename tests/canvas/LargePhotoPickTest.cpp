#include "app/AppFactories.h"
#include "engine/EditCmdHistory.h"
#include "platform/core/Paths.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/editor/BusyWindow.h"
#include "tests/editor/HeldWork.h"
#include "tests/editor/MainScreenInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace canvasuser;

namespace {

// A camera's photo, slow to prepare (bench/gaps measures the main thread while it is), and small
// enough to be written quickly under the sanitizers.
constexpr QSize kLargePhoto(4000, 3000);

} // namespace

// A large photo picked for a logo, a canvas's background or a scene is read and prepared on a
// worker thread: after "Done" the picker shows the busy sign at once and, while the work is
// held, the window keeps serving its events; a second tap on "Done" meanwhile reaches the sign,
// not the tool's "Apply" that lies beneath once the picker goes; then the photo is the tool's,
// and nothing was recorded.
TEST(LargePhotoPick, IsPreparedWhileThePickerShowsItIsBusyAndTakesNoSecondTap)
{
    ASSERT_TRUE(QDir().mkpath(core::picturesDirectory()));
    const QString path = QDir(core::picturesDirectory()).filePath("large.jpg");
    ASSERT_TRUE(testsupport::writeSlowPhoto(path, kLargePhoto));
    struct Case {
        const char *tool;
        int segment;
        long long photoEntry;
        int commandType;
        const char *kept;
    } cases[] = {
        {"Logo", 0, 0, EditCmd::kLogo, "logo_"},
        {"Canvas", 1, 1, EditCmd::kCanvas, "square_"},
        {"Video in Photo", 0, 0, EditCmd::kCanvas, "vip_"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        MainScreenUser user(appFactories());
        ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
        CanvasToolFrame *tool = openTool(user, sheetEntry(c.tool));
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tapSegment(tool, c.segment));
        ASSERT_TRUE(tapEntry(tool, c.photoEntry));
        ui::PhotoPickerController *picker = shownPhotoPicker(user);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(tapPhotoRow(picker, "large.jpg"));
        ui::PhotoPickerListController *list = picker->rootList();
        QAbstractButton *done = picker->navigationBar()->buttonFor(list->actionItem());
        ASSERT_NE(done, nullptr);
        QWidget *window = done->window();
        const QPoint donePoint = done->mapTo(window, done->rect().center());

        HeldWork held;
        userinput::tapWindow(window, donePoint);
        EXPECT_NE(shownHUD(window), nullptr) << "the busy sign shows as soon as Done is tapped";
        ASSERT_TRUE(held.waitUntilHolding()) << "the photo was not prepared off the main thread";
        EXPECT_TRUE(answersWhileBusy(window, donePoint));
        EXPECT_EQ(held.holding(), 1) << "the second tap started the work again";
        EXPECT_TRUE(tool->tmpimg.isEmpty());
        held.release();
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return !tool->tmpimg.isEmpty(); }, 60000));
        ASSERT_TRUE(testsupport::runEventsUntil(
            [&] { return !user.screen->presentedViewController() && !shownHUD(window); }));
        EXPECT_EQ(user.screen->cmd()->lastCmdofType(c.commandType), nullptr)
            << "the second tap applied the tool";
        EXPECT_EQ(user.screen->currentTool(), tool) << "the tool stays open";
        EXPECT_TRUE(QFileInfo(tool->tmpimg).fileName().startsWith(c.kept))
            << tool->tmpimg.toStdString();
        EXPECT_FALSE(QImage(tool->tmpimg).isNull());
    }
}
