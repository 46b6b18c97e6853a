#include "app/AppFactories.h"
#include "canvas/VideoSquareTool.h"
#include "engine/EditCmdHistory.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/ClipFixtures.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"

#include <array>
#include <gtest/gtest.h>

using namespace canvasuser;

namespace {

core::Size playRenderSize(const MainScreenUser &user)
{
    return user.screen->vview()->player()->currentItem()->videoComposition()->renderSize;
}

} // namespace

// A red clip put on a 9:16 canvas at 80 % over a texture: the command, the player and the
// exported file all show the canvas around the video; undo takes it away from both.
TEST(MainScreenSquare, ChosenCanvasIsRecordedPlayedAndExported)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::solidColour("red")));
    CanvasToolFrame *tool = openTool(user, kCanvasEntry);
    ASSERT_NE(qobject_cast<VideoSquareTool *>(tool), nullptr);
    EXPECT_EQ(user.screen->bar()->topItem()->title(), QStringLiteral("Square"));

    ASSERT_TRUE(tapEntry(tool, 3)); // style bar: "80% Fit"
    ASSERT_TRUE(tapSegment(tool, 1));
    ASSERT_TRUE(tapEntry(tool, 5)); // background bar: the fourth texture
    ASSERT_TRUE(tapSegment(tool, 2));
    ASSERT_TRUE(tapEntry(tool, 4)); // ratio bar: "9:16"
    // The overlay shows the canvas over the preview with the picture in its window.
    const QImage canvas = tool->dstimg;
    EXPECT_EQ(canvas.size(), QSize(720, 1280));
    ASSERT_TRUE(user.tapApply());

    const std::shared_ptr<EditCmd> cmd = user.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ((std::array{cmd->subtype, cmd->ratioind, cmd->styleind, cmd->imageind}),
        (std::array{0, 4, 3, 5}));
    // The video's aspect is the clip's own, 64 x 48, though without a canvas it plays at
    // 360 x 264.
    ASSERT_EQ(user.screen->isc(), (core::Size{64, 48}));
    EXPECT_EQ(cmd->waterrect, core::Rect(72, 424, 576, 432));
    EXPECT_EQ(cmd->watermark, canvas);
    EXPECT_EQ(playRenderSize(user), (core::Size{720, 1280}));
    ui::ImageView *shown = user.screen->vview()->shapelayer;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->image().size(), canvas.size());
    EXPECT_EQ(shown->geometry().center(), user.screen->vview()->rect().center());

    const QString file = exportVideo(user);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(videoSize(file), QSize(720, 1280));
    const QImage frame = testsupport::frameAt(file, {720, 1280}, 0.5);
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(closeColours(meanColour(frame, {360, 640}), Qt::red, 30)) << "video in the window";
    EXPECT_TRUE(closeColours(meanColour(frame, {80, 440}), Qt::red, 30)) << "window's corner";
    for (const QPoint &outside : {QPoint(360, 200), QPoint(20, 20), QPoint(700, 1260)}) {
        SCOPED_TRACE(testing::Message() << outside.x() << "," << outside.y());
        EXPECT_TRUE(closeColours(meanColour(frame, outside), meanColour(canvas, outside), 24));
    }

    ASSERT_TRUE(user.tapUndo());
    EXPECT_EQ(user.screen->cmd()->lastCmdofType(EditCmd::kCanvas), nullptr);
    EXPECT_EQ(playRenderSize(user), (core::Size{360, 264}));
    EXPECT_TRUE(user.screen->vview()->topview->findChildren<ui::ImageView *>().isEmpty());
    const QString bare = exportVideo(user);
    ASSERT_EQ(videoSize(bare), QSize(360, 264));
    const QImage bareFrame = testsupport::frameAt(bare, {360, 264}, 0.5);
    EXPECT_TRUE(closeColours(meanColour(bareFrame, {10, 10}), Qt::red, 30));
}

// Reopening after a square command restores its choices; the defaults otherwise.
TEST(MainScreenSquare, ReopeningRestoresTheChoice)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
    CanvasToolFrame *tool = openTool(user, kCanvasEntry);
    ASSERT_NE(tool, nullptr);
    auto *square = qobject_cast<VideoSquareTool *>(tool);
    EXPECT_EQ(
        (std::array{square->ratioind, square->style, square->imageind}), (std::array{0, 1, 2}));
    ASSERT_TRUE(tapEntry(tool, 6)); // "Fill 2"
    ASSERT_TRUE(tapSegment(tool, 2));
    ASSERT_TRUE(tapEntry(tool, 1)); // "4:3"
    ASSERT_TRUE(user.tapApply());

    square = qobject_cast<VideoSquareTool *>(openTool(user, kCanvasEntry));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(
        (std::array{square->ratioind, square->style, square->imageind}), (std::array{1, 6, 2}));
    EXPECT_EQ(square->bars()[2]->curItem, 1) << "the ratio bar shows the restored ratio";
    EXPECT_TRUE(testsupport::saveScreenshot(user.window, QStringLiteral("canvas-square.png")));
}
