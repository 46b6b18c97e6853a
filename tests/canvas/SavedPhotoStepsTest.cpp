#include "app/AppFactories.h"
#include "canvas/VideoLogoTool.h"
#include "editor/SLVideoView.h"
#include "engine/EditCmdHistory.h"
#include "platform/core/Paths.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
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
#include <gtest/gtest.h>

#include <functional>

using namespace canvasuser;

namespace {

// Large enough that decoding its kept copy and drawing a canvas of it would hold the main thread
// for long.
constexpr QSize kLargePhoto(4000, 3000);

// The background bar's photo entry of the square and shape canvases.
constexpr long long kBackgroundPhoto = 1;

void writeLargePhoto()
{
    ASSERT_TRUE(QDir().mkpath(core::picturesDirectory()));
    ASSERT_TRUE(testsupport::writeSlowPhoto(
        QDir(core::picturesDirectory()).filePath("large.jpg"), kLargePhoto));
}

// Taps the open tool's Apply, without waiting for what it starts.
bool tapApplyOnly(MainScreenUser &user)
{
    return tapBarItem(user.screen->bar(), user.screen->bar()->topItem()->rightBarButtonItem());
}

QPoint centreInWindow(const QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

// Where the open tool's Apply lies in the window.
QPoint applyPoint(MainScreenUser &user)
{
    ui::NavigationBar *bar = user.screen->bar();
    return centreInWindow(bar->buttonFor(bar->topItem()->rightBarButtonItem()));
}

// Holds the work the tap `step` starts, and checks that the saved photo is read off the main
// thread: the work waits, while the busy sign covers the window and takes a tap at the point
// `tapAt` gives and the main thread answers. Then lets the work go and waits until the screen is
// no longer busy.
void expectReadOffTheMainThread(
    MainScreenUser &user, const std::function<void()> &step, const std::function<QPoint()> &tapAt)
{
    HeldWork held;
    step();
    ASSERT_TRUE(held.waitUntilHolding()) << "the saved photo was not read off the main thread";
    EXPECT_TRUE(answersWhileBusy(user.window, tapAt()));
    held.release();
    ASSERT_TRUE(waitWhileBusy(user.window));
}

// The history holds the canvas command alone, with `canvas` as its picture, and the paused
// screen shows it around the video.
void expectCanvasApplied(MainScreenUser &user, const QImage &canvas)
{
    const EditCmdHistory::CmdList &applied = user.screen->cmd()->cmdlist;
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied.front()->cmdtype, EditCmd::kCanvas);
    EXPECT_EQ(applied.front()->watermark, canvas);
    EXPECT_EQ(user.screen->currentTool(), nullptr) << "the tool closes";
    ui::ImageView *shown = user.screen->vview()->shapelayer;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->image(), canvas);
}

} // namespace

// A square or shape canvas on a large photo: Apply, redo and opening the tool again each read the
// saved photo on a worker thread, while the main thread answers and the busy sign covers the
// screen and takes the tap meant for the undo button or the tool's Apply; then the command, the
// screen and the reopened tool have the canvas the tool made of the photo.
TEST(SavedPhotoSteps, ACanvasOfALargePhotoIsAppliedRedoneAndReopenedWhileTheScreenShowsItIsBusy)
{
    ASSERT_NO_FATAL_FAILURE(writeLargePhoto());
    const struct {
        const char *tool;
        int entry;
        int backgroundSegment;
    } cases[] = {{"Canvas", kCanvasEntry, 1}, {"Shape", kShapeEntry, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        MainScreenUser user(appFactories());
        ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
        CanvasToolFrame *tool = openTool(user, c.entry);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(pickPhoto(user, tool, c.backgroundSegment, kBackgroundPhoto, "large.jpg"));
        const QString saved = tool->tmpimg;
        const QImage canvas = tool->dstimg;
        ASSERT_FALSE(canvas.isNull());
        const auto undoPoint = [&user] { return centreInWindow(user.screen->undobtn()); };
        {
            SCOPED_TRACE("Apply");
            ASSERT_NO_FATAL_FAILURE(expectReadOffTheMainThread(
                user, [&user] { EXPECT_TRUE(tapApplyOnly(user)); }, undoPoint));
            ASSERT_NO_FATAL_FAILURE(expectCanvasApplied(user, canvas));
        }
        ASSERT_TRUE(user.tapUndo());
        ASSERT_TRUE(user.screen->cmd()->cmdlist.empty());
        {
            SCOPED_TRACE("redo");
            ASSERT_NO_FATAL_FAILURE(expectReadOffTheMainThread(
                user, [&user] { EXPECT_TRUE(userinput::tap(user.screen->redobtn())); }, undoPoint));
            ASSERT_NO_FATAL_FAILURE(expectCanvasApplied(user, canvas));
        }
        {
            SCOPED_TRACE("reopened");
            ASSERT_NO_FATAL_FAILURE(expectReadOffTheMainThread(
                user, [&] { EXPECT_TRUE(user.chooseTool(c.entry)); },
                [&user] { return applyPoint(user); }));
            auto *reopened = qobject_cast<CanvasToolFrame *>(user.screen->currentTool());
            ASSERT_NE(reopened, nullptr) << "the tap on Apply was taken";
            EXPECT_EQ(user.screen->cmd()->cmdlist.size(), 1u);
            EXPECT_EQ(reopened->pickimg, QImage(saved));
            EXPECT_EQ(reopened->dstimg, canvas);
        }
    }
}

// A logo or a scene made of a large photo: opening its tool again reads the saved photo on a
// worker thread while the busy sign covers the screen and takes the tap meant for Apply; then the
// tool has the photo and shows the picture the command was made with.
TEST(SavedPhotoSteps, TheLogoAndSceneToolsReadTheirSavedPhotoOffTheMainThreadWhenReopened)
{
    ASSERT_NO_FATAL_FAILURE(writeLargePhoto());
    const struct {
        const char *tool;
        int commandType;
        std::function<QImage(CanvasToolFrame *)> picture;
    } cases[] = {
        {"Logo", EditCmd::kLogo,
            [](CanvasToolFrame *tool) { return qobject_cast<VideoLogoTool *>(tool)->newimg; }},
        {"Video in Photo", EditCmd::kCanvas, [](CanvasToolFrame *tool) { return tool->dstimg; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        MainScreenUser user(appFactories());
        ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
        const int entry = sheetEntry(c.tool);
        CanvasToolFrame *tool = openTool(user, entry);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(pickPhoto(user, tool, 0, 0, "large.jpg"));
        const QString saved = tool->tmpimg;
        ASSERT_TRUE(user.tapApply());
        const std::shared_ptr<EditCmd> cmd = user.screen->cmd()->lastCmdofType(c.commandType);
        ASSERT_NE(cmd, nullptr);

        ASSERT_NO_FATAL_FAILURE(expectReadOffTheMainThread(
            user, [&] { EXPECT_TRUE(user.chooseTool(entry)); },
            [&user] { return applyPoint(user); }));
        auto *reopened = qobject_cast<CanvasToolFrame *>(user.screen->currentTool());
        ASSERT_NE(reopened, nullptr) << "the tap on Apply was taken";
        EXPECT_EQ(user.screen->cmd()->cmdlist.size(), 1u);
        EXPECT_EQ(reopened->pickimg, QImage(saved));
        // A scene's kept photo is stored without premultiplied alpha, so the picture read back
        // may differ from the one recorded by a level at its see-through edges.
        const QImage shown = c.picture(reopened);
        ASSERT_EQ(shown.size(), cmd->watermark.size());
        EXPECT_LT(testsupport::meanDifference(shown, cmd->watermark), 1.0);
    }
}
