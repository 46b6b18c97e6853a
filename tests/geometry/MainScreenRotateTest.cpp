/*
 * Tests the rotate tool as the main screen drives it, with the quadrant clip's corner colours as
 * the gauge. The first test turns the clip a quarter left and mirrors it, then checks the single
 * recorded transform command, the played frame, the exported movie's size and corners, and that
 * undo brings back the upright source. The second test straightens by about ten degrees and checks
 * that the recorded crop shrinks to what the turned picture still covers. It also checks that the
 * export keeps that crop with even sides and shows no black corners.
 */
#include "engine/EditCmdHistory.h"
#include "geometry/VideoRotateTool.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatSlider.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/geometry/GeometryInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolInput.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

const QSize kSource(320, 180);

// The colours of a picture's four corners, `inset` pixels in, from the top left along rows.
struct Corners {
    QColor topLeft, topRight, bottomLeft, bottomRight;
};

Corners cornersOf(const QImage &picture, int inset)
{
    // Right and bottom pixel coordinates, inset from the far edges, e.g. 320 wide with inset 20
    // gives column 299.
    const int r = picture.width() - 1 - inset;
    const int b = picture.height() - 1 - inset;
    return {picture.pixelColor(inset, inset), picture.pixelColor(r, inset),
        picture.pixelColor(inset, b), picture.pixelColor(r, b)};
}

void expectCorners(const QImage &picture, int inset, const Corners &expected)
{
    // An empty frame fails here instead of reading pixels out of range.
    ASSERT_FALSE(picture.isNull());
    const Corners seen = cornersOf(picture, inset);
    EXPECT_TRUE(coloursNear(seen.topLeft, expected.topLeft)) << seen.topLeft.name().toStdString();
    EXPECT_TRUE(coloursNear(seen.topRight, expected.topRight))
        << seen.topRight.name().toStdString();
    EXPECT_TRUE(coloursNear(seen.bottomLeft, expected.bottomLeft))
        << seen.bottomLeft.name().toStdString();
    EXPECT_TRUE(coloursNear(seen.bottomRight, expected.bottomRight))
        << seen.bottomRight.name().toStdString();
}

// The corners the quadrant clip shows unedited, in the order of Corners.
const Corners kUpright{Qt::red, Qt::green, Qt::blue, Qt::yellow};

TEST(MainScreenRotate, AQuarterTurnAndAMirrorAreRecordedExportedAndUndone)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(quadrantClip()));
    auto *tool = dynamic_cast<VideoRotateTool *>(host.chooseTool(QStringLiteral("Rotate")));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tapPanelButton(tool, "rotatel"));
    ASSERT_TRUE(tapPanelButton(tool, "fliph"));
    host.apply();

    // Both taps and the apply are recorded as one command, not one per tap.
    ASSERT_EQ(host.screen->cmd()->cmdlist.size(), 1u);
    const std::shared_ptr<EditCmd> cmd = host.screen->cmd()->cmdlist.back();
    EXPECT_EQ(cmd->cmdtype, EditCmd::kTransform);
    // beforeds holds the size before the transform, so it is the source's 320 x 180.
    EXPECT_EQ(cmd->beforeds, (core::Size{320, 180}));
    // One left turn records rst 1 and the horizontal mirror hst 1.
    EXPECT_EQ(cmd->rst, 1);
    EXPECT_EQ(cmd->hst, 1);
    EXPECT_EQ(cmd->vst, 0);
    // The kept region has its sides swapped, so the whole turned picture is kept.
    EXPECT_NEAR(cmd->croprc.width(), 180, 0.5);
    EXPECT_NEAR(cmd->croprc.height(), 320, 0.5);

    // Turned a quarter to the left, the top-left quarter goes to the bottom left; mirrored,
    // to the bottom right: the picture is flipped about its rising diagonal.
    const QSize turned(180, 320);
    const Corners flipped{Qt::yellow, Qt::green, Qt::blue, Qt::red};
    const QImage played
        = host.playedUntil([turned](const QImage &f) { return f.size() == turned; });
    EXPECT_EQ(played.size(), turned);
    const QString movie = host.exportMovie();
    ASSERT_FALSE(movie.isEmpty());
    EXPECT_EQ(movieSize(movie), turned);
    // The 20-pixel inset keeps the samples clear of edge blending from scaling and encoding.
    expectCorners(testsupport::firstFrame(movie, turned), 20, flipped);

    ASSERT_TRUE(userinput::tap(host.screen->undobtn()));
    // After undo the player returns to the source size, so the wait is for a frame of that size.
    const QImage whole = host.playedUntil([](const QImage &f) { return f.size() == kSource; });
    EXPECT_EQ(whole.size(), kSource);
    const QString undone = host.exportMovie();
    EXPECT_EQ(movieSize(undone), kSource);
    expectCorners(testsupport::firstFrame(undone, kSource), 20, kUpright);
}

TEST(MainScreenRotate, AStraightenedPictureIsCroppedToWhatItCovers)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(quadrantClip()));
    auto *tool = dynamic_cast<VideoRotateTool *>(host.chooseTool(QStringLiteral("Rotate")));
    ASSERT_NE(tool, nullptr);
    // The slider's ends stand for 45 degrees either way, so 10/45 of the way moves it about 10
    // degrees.
    ASSERT_TRUE(dragSlider(tool->slider, 10.0f / 45)); // about 10 degrees
    // ialpha is in radians and its sign is opposite to the label's, hence the absolute value
    // below.
    const float recorded = tool->ialpha;
    const double a = std::fabs(recorded);
    ASSERT_NEAR(a * 180 / std::numbers::pi, 10, 0.3);
    host.apply();

    const std::shared_ptr<EditCmd> cmd = host.screen->cmd()->lastCmdofType(EditCmd::kTransform);
    ASSERT_NE(cmd, nullptr);
    // A 16:9 picture turned by a covers itself shrunk by cos a + (16/9) sin a.
    const double zoom = std::cos(a) + 16.0 / 9 * std::sin(a);
    // For a = 10 degrees the zoom is 0.985 + 1.778 × 0.174 ≈ 1.294, so about 247.4 x 139.2 is
    // kept.
    EXPECT_NEAR(cmd->croprc.width(), 320 / zoom, 0.5);
    EXPECT_NEAR(cmd->croprc.height(), 180 / zoom, 0.5);
    EXPECT_FLOAT_EQ(cmd->angle, recorded);

    // Each side is rounded down to even, e.g. 247.4 gives 246 and 139.2 gives 138.
    const QSize kept(int(cmd->croprc.width()) / 2 * 2, int(cmd->croprc.height()) / 2 * 2);
    const QString movie = host.exportMovie();
    ASSERT_FALSE(movie.isEmpty());
    EXPECT_EQ(movieSize(movie), kept);
    // The turned picture covers the whole frame: every corner shows its own quarter, none
    // the black around the picture.
    expectCorners(testsupport::firstFrame(movie, kept), 2, kUpright);
}

} // namespace
