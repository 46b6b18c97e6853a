#include "app/AppFactories.h"
#include "canvas/VideoShapeTool.h"
#include "engine/EditCmdHistory.h"
#include "platform/core/QtGeometry.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/ClipFixtures.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/editor/MainScreenInput.h"

#include <array>
#include <gtest/gtest.h>

using namespace canvasuser;

// A red clip behind a heart on a 4:3 canvas at 60 %: the command, the player (2 points larger
// each way) and the exported file show the canvas around the heart and the video in it.
TEST(MainScreenShape, ChosenShapeIsRecordedPlayedAndExported)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::solidColour("red")));
    CanvasToolFrame *tool = openTool(user, kShapeEntry);
    ASSERT_NE(qobject_cast<VideoShapeTool *>(tool), nullptr);
    EXPECT_EQ(user.screen->bar()->topItem()->title(), QStringLiteral("Shape"));

    ASSERT_TRUE(tapEntry(tool, 1)); // shape bar: the heart
    ASSERT_TRUE(tapSegment(tool, 1));
    ASSERT_TRUE(tapEntry(tool, 5)); // style bar: "60% Fit"
    ASSERT_TRUE(tapSegment(tool, 3));
    ASSERT_TRUE(tapEntry(tool, 1)); // ratio bar: "4:3"
    ASSERT_TRUE(tapSegment(tool, 2));
    ASSERT_TRUE(tapEntry(tool, 45)); // background bar: a photo
    const QImage canvas = tool->dstimg;
    ASSERT_TRUE(user.tapApply());

    const std::shared_ptr<EditCmd> cmd = user.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(
        (std::array{cmd->subtype, cmd->shapeind, cmd->styleind, cmd->ratioind, cmd->imageind}),
        (std::array{1, 1, 5, 1, 45}));
    ASSERT_EQ(user.screen->isc(), (core::Size{64, 48})); // the clip's own size
    EXPECT_EQ(cmd->waterrect, core::Rect(185, 139, 590, 442));
    EXPECT_EQ(cmd->watermark.size(), QSize(960, 720));
    EXPECT_EQ(user.screen->vview()->player()->currentItem()->videoComposition()->renderSize,
        (core::Size{960, 720}));
    ui::ImageView *shown = user.screen->vview()->shapelayer;
    ASSERT_NE(shown, nullptr);
    const core::Rect play = user.screen->cmd()->getrc({960, 720});
    EXPECT_NEAR(shown->width(), play.width() + 2, 1) << "the shape canvas overhangs";

    const QString file = exportVideo(user);
    ASSERT_EQ(videoSize(file), QSize(960, 720));
    const QImage frame = testsupport::frameAt(file, {960, 720}, 0.5);
    ASSERT_FALSE(frame.isNull());
    // The heart's mask box is 576 x 432 at (192, 144); its middle is open.
    EXPECT_TRUE(closeColours(meanColour(frame, {480, 360}), Qt::red, 30)) << "video in the heart";
    for (const QPoint &outside :
        {QPoint(20, 20), QPoint(480, 60), QPoint(940, 700), QPoint(200, 160)}) {
        SCOPED_TRACE(testing::Message() << outside.x() << "," << outside.y());
        EXPECT_TRUE(closeColours(meanColour(frame, outside), meanColour(canvas, outside), 24));
    }

    ASSERT_TRUE(user.tapUndo());
    EXPECT_TRUE(user.screen->vview()->topview->findChildren<ui::ImageView *>().isEmpty());
    EXPECT_EQ(videoSize(exportVideo(user)), QSize(360, 264));
}

// Each canvas tool open over the sample, kept as a picture of the screen.
TEST(MainScreenShape, ScreenshotsOfTheCanvasToolsOverTheSample)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&user] { return user.screen->vview()->player()->framesShown() > 0; },
        testsupport::kFrameWaitMs));
    const struct {
        int entry;
        const char *file;
    } tools[] = {{kCanvasEntry, "canvas-tool.png"}, {kShapeEntry, "shape-tool.png"}};
    for (const auto &t : tools) {
        CanvasToolFrame *tool = openTool(user, t.entry);
        ASSERT_NE(tool, nullptr);
        // The canvas lies over the preview with the picture in its window.
        ui::ImageView *picture = user.screen->previewImg();
        EXPECT_EQ(picture->parentWidget(), tool->overimg.data()) << t.file;
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(tool->overimg->geometry(), core::toQRect(tool->getrc()));
        EXPECT_TRUE(testsupport::saveScreenshot(user.window, QString::fromLatin1(t.file)));
        ASSERT_TRUE(
            tapBarItem(user.screen->bar(), user.screen->bar()->topItem()->leftBarButtonItem()));
        EXPECT_EQ(user.screen->currentTool(), nullptr);
        EXPECT_FALSE(picture->isVisible()) << "the picture view goes back when the tool closes";
    }
}
