/*
 * Drives the crop tool on the main screen with a one-frame quadrant clip. Drags choose a 16:9
 * region, and apply records it as one crop command. The test checks that command's region in
 * pixels, the played and exported size, and the exported colours against the source. It then
 * checks that undo restores the whole picture, and that cancel records nothing and closes the
 * tool.
 */
#include "engine/EditCmdHistory.h"
#include "geometry/VideoRegionCropTool.h"
#include "shared/NResizeControl.h"
#include "tests/ClipFixtures.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/geometry/GeometryInput.h"
#include "tests/geometry/RectExpect.h"
#include "tests/tools/MainScreenHost.h"

#include <gtest/gtest.h>

namespace {

const QSize kQuadrants(320, 180);

// A finger inside the rectangle, moving by `by`.
bool dragInside(NCropRectView *rect, QPoint by)
{
    const core::Rect f = rect->frame();
    // frame() is in the parent's coordinates, so subtracting the rectangle's position gives a
    // point inside it for drag.
    const QPoint centre = QPoint(int(f.midX()), int(f.midY())) - rect->pos();
    return userinput::drag(rect, centre, centre + by);
}

// Where each pixel of `shown` comes from in `source`, moved by `offset`, at four points well
// inside the four quarters the crop keeps.
void expectRegionOf(const QImage &shown, const QImage &source, QPoint offset)
{
    ASSERT_FALSE(shown.isNull());
    // The probes sit 20 and 15 points in from each edge, one near each corner of the shown
    // picture.
    const QPoint quarterInsides[] = {{20, 15}, {shown.width() - 20, 15}, {20, shown.height() - 15},
        {shown.width() - 20, shown.height() - 15}};
    for (const QPoint &p : quarterInsides) {
        // offset is where the kept region starts in the source, so the shown (20,15) is compared
        // with the source's (20,15) + offset.
        const QColor expected = source.pixelColor(p + offset);
        EXPECT_TRUE(coloursNear(shown.pixelColor(p), expected))
            << "at " << p.x() << "," << p.y() << ": " << shown.pixelColor(p).name().toStdString()
            << " where the source has " << expected.name().toStdString();
    }
}

TEST(MainScreenCrop, ARegionChosenWithDragsIsRecordedPlayedExportedAndUndone)
{
    MainScreenHost host;
    const QString clip = quadrantClip();
    ASSERT_TRUE(host.load(clip));
    const QImage source = testsupport::firstFrame(clip, kQuadrants);
    ASSERT_FALSE(source.isNull());

    auto *tool = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->pc, nullptr);
    ASSERT_TRUE(tapItemBar(tool->tabbar, 5)); // "16:9"
    // The top-left corner in by 100 points, the ratio bringing the top down with it; then
    // the rectangle 50 points to the left.
    ASSERT_TRUE(dragHandle(tool->pc->topLeftCornerView, {100, 40}));
    // The 16:9 ratio ties height to width, so taking 100 points off the width brings the top down
    // too. The rectangle then slides 50 points left, which leaves its left edge 50 from the
    // picture's and its bottom on the picture's bottom.
    ASSERT_TRUE(dragInside(tool->pc, {-50, 0}));
    const core::Rect picture = tool->getrc();
    const core::Rect kept = tool->pc->frame();
    EXPECT_NEAR(kept.x(), picture.x() + 50, 0.01);
    EXPECT_NEAR(kept.maxY(), picture.maxY(), 0.01);
    EXPECT_NEAR(kept.width(), picture.width() - 100, 0.01);
    EXPECT_NEAR(kept.height() / kept.width(), 9.0 / 16, 0.001);

    host.apply();
    ASSERT_EQ(host.screen->cmd()->cmdlist.size(), 1u);
    const std::shared_ptr<EditCmd> cmd = host.screen->cmd()->cmdlist.back();
    EXPECT_EQ(cmd->cmdtype, EditCmd::kCrop);
    EXPECT_EQ(cmd->beforeds, (core::Size{320, 180}));
    // Points become pixels by the ratio of the clip's 320-pixel width to the displayed picture's
    // width.
    const double scale = 320 / picture.width();
    const core::Rect region((kept.x() - picture.x()) * scale, (kept.y() - picture.y()) * scale,
        kept.width() * scale, kept.height() * scale);
    // A kept ratio is recorded in whole even pixels: each number within a pixel of the region.
    expectRectNear(cmd->croprc, region, 1);
    // int() truncates before the remainder is taken, so these checks ask for whole even pixel
    // sizes.
    EXPECT_EQ(int(cmd->croprc.width()) % 2, 0);
    EXPECT_EQ(int(cmd->croprc.height()) % 2, 0);

    // The picture keeps the region's whole pixels.
    const QSize cropped(int(cmd->croprc.width()), int(cmd->croprc.height()));
    // Frames are polled until one has the cropped size, because the rebuilt item plays only after
    // apply.
    const QImage played
        = host.playedUntil([cropped](const QImage &f) { return f.size() == cropped; });
    EXPECT_EQ(played.size(), cropped);
    const QString movie = host.exportMovie();
    ASSERT_FALSE(movie.isEmpty());
    EXPECT_EQ(movieSize(movie), cropped);
    const QPoint offset(qRound(cmd->croprc.x()), qRound(cmd->croprc.y()));
    expectRegionOf(testsupport::firstFrame(movie, cropped), source, offset);

    // Undoing through the button must empty the history, after which the full 320 x 180 picture
    // returns, both played and exported.
    ASSERT_TRUE(userinput::tap(host.screen->undobtn()));
    EXPECT_TRUE(host.screen->cmd()->cmdlist.empty());
    const QImage whole = host.playedUntil([](const QImage &f) { return f.size() == kQuadrants; });
    EXPECT_EQ(whole.size(), kQuadrants);
    const QString undone = host.exportMovie();
    EXPECT_EQ(movieSize(undone), kQuadrants);
    expectRegionOf(testsupport::firstFrame(undone, kQuadrants), source, QPoint());
}

TEST(MainScreenCrop, CancelRecordsNothing)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(quadrantClip()));
    auto *tool = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(dragHandle(tool->pc->bottomRightCornerView, {-120, -60}));
    host.cancel();
    EXPECT_TRUE(host.screen->cmd()->cmdlist.empty());
    // After cancel, no tool remains chosen and the preview picture is hidden.
    EXPECT_EQ(host.screen->currentTool(), nullptr);
    EXPECT_FALSE(host.screen->previewImg()->isVisible());
}

} // namespace
