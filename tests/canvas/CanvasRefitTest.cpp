/*
 * Exercises VideoSquareTool::updateCmd_preimg, which rebuilds a canvas command's overlay for a new
 * picture. watermark is the whole canvas image, clear inside the video window, and waterrect is
 * where that window lies. The tests check that a new picture changes only these two fields and
 * that style 0 gives a clear overlay the size of the picture. They also check that a picked photo
 * is read from tmpimg while a missing one gives grey and a console message, and that every
 * built-in background loads without writing to stderr.
 */
#include "canvas/CanvasBackgrounds.h"
#include "canvas/VideoSquareTool.h"
#include "engine/EditCmd.h"
#include "tests/canvas/CanvasFixtures.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

using canvasfixture::canvasCommand;
using canvasfixture::flat;

namespace {

QColor at(const QImage &picture, int x, int y)
{
    return QColor::fromRgba(picture.pixel(x, y));
}

// All four channels are compared, alpha included, so a clear pixel never matches an opaque colour.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance
        && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace

TEST(SquareRefit, NewPictureChangesOnlyTheCanvasPictureAndWindow)
{
    auto cmd = canvasCommand(0, 3, 1, 89); // 16:9, fit, the picture itself as background
    cmd->tmpimg = QStringLiteral("kept");
    // The 400x400 picture is fitted to the 720-high 16:9 canvas and centred at x = (1280-720)/2 =
    // 280.
    VideoSquareTool::updateCmd_preimg(cmd, flat(Qt::red, {400, 400}));
    EXPECT_EQ(cmd->watermark.size(), QSize(1280, 720));
    EXPECT_EQ(cmd->waterrect, core::Rect(280, 0, 720, 720));
    // The canvas centre lies inside the window, so the overlay is transparent there and the video
    // shows.
    EXPECT_EQ(at(cmd->watermark, 640, 360).alpha(), 0) << "the window is clear";
    // x 100 is left of the window, in the background band.
    EXPECT_TRUE(near(at(cmd->watermark, 100, 360), Qt::red)) << "aspect-filled picture";

    VideoSquareTool::updateCmd_preimg(cmd, flat(Qt::blue, {1920, 1080}));
    // A 1920x1080 picture already has the canvas's shape, so fit covers the whole canvas.
    EXPECT_EQ(cmd->waterrect, core::Rect(0, 0, 1280, 720));
    // The choices set by canvasCommand come through the refit unchanged.
    EXPECT_EQ((std::array{cmd->cmdtype, cmd->subtype, cmd->ratioind, cmd->styleind, cmd->imageind}),
        (std::array{16, 0, 3, 1, 89}));
    EXPECT_EQ(cmd->tmpimg, QStringLiteral("kept"));
}

TEST(SquareRefit, StyleNoneGivesAClearOverlayOfThePictureSize)
{
    auto cmd = canvasCommand(0, 0, 0, 5);
    VideoSquareTool::updateCmd_preimg(cmd, flat(Qt::green, {320, 180}));
    ASSERT_EQ(cmd->watermark.size(), QSize(320, 180));
    EXPECT_EQ(cmd->waterrect, core::Rect(0, 0, 320, 180));
    EXPECT_EQ(at(cmd->watermark, 0, 0).alpha(), 0);
    EXPECT_EQ(at(cmd->watermark, 319, 179).alpha(), 0);
}

TEST(SquareRefit, PickedPhotoIsReadBackAndAMissingOneGivesGrey)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath("square_0.png");
    ASSERT_TRUE(flat(QColor(20, 40, 200), {300, 200}).save(photo));
    // Ratio 0 is 1:1, so the canvas is 720x720 whatever the picture's size.
    auto cmd = canvasCommand(0, 0, 3, canvasbackground::kPhoto);
    cmd->tmpimg = photo;
    VideoSquareTool::updateCmd_preimg(cmd, flat(Qt::white, {640, 360}));
    EXPECT_TRUE(near(at(cmd->watermark, 10, 10), QColor(20, 40, 200)));

    ASSERT_TRUE(QFile::remove(photo));
    testing::internal::CaptureStderr();
    // The command still names the deleted file; stderr is captured so the loader's message can be
    // checked.
    VideoSquareTool::updateCmd_preimg(cmd, flat(Qt::white, {640, 360}));
    const std::string console = testing::internal::GetCapturedStderr();
    // The canvas keeps its full size even without the photo.
    EXPECT_EQ(cmd->watermark.size(), QSize(720, 720));
    EXPECT_TRUE(near(at(cmd->watermark, 10, 10), QColor(128, 128, 128)));
    EXPECT_EQ(at(cmd->watermark, 360, 360).alpha(), 0) << "the video still shows";
    EXPECT_NE(console.find("cannot be loaded"), std::string::npos) << console;
}

TEST(SquareRefit, EveryBackgroundResourceLoads)
{
    testing::internal::CaptureStderr();
    // Every background from index 2 up to kLast is built on a small 64x36 picture with style 4.
    for (int background = 2; background <= canvasbackground::kLast; ++background) {
        auto cmd = canvasCommand(0, 0, 4, background);
        VideoSquareTool::updateCmd_preimg(cmd, flat(Qt::black, {64, 36}));
        // This assert names the first index that gives the wrong size.
        ASSERT_EQ(cmd->watermark.size(), QSize(720, 720)) << background;
    }
    // Stderr is checked once after the loop, so a failure here does not name the background that
    // printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a background failed to load";
}
