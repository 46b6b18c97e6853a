#include "engine/EditCmdHistory.h"
#include "geometry/VideoRegionCropTool.h"
#include "tests/ClipFixtures.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/tools/MainScreenHost.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

// Every ratio of the crop tool on a screen recording's odd size: the edited picture, which the
// player shows and the export writes, has the ratio chosen.

namespace ratiocrop {

const QSize kRecording(2264, 1406);

// The recording's size in grey with white columns where a centred square of its full height
// begins and ends (two columns each), and red outside that square, so an export of the square
// shows whether it lost or gained a column at either side.
QString recordingClip()
{
    const int left = (kRecording.width() - kRecording.height()) / 2;
    const int right = left + kRecording.height();
    QImage picture(kRecording, QImage::Format_RGB32);
    picture.fill(QColor(90, 90, 90));
    QPainter painter(&picture);
    painter.fillRect(0, 0, left, kRecording.height(), Qt::red);
    painter.fillRect(right, 0, kRecording.width() - right, kRecording.height(), Qt::red);
    painter.fillRect(left, 0, 2, kRecording.height(), Qt::white);
    painter.fillRect(right - 2, 0, 2, kRecording.height(), Qt::white);
    return testsupport::pictureClip(QStringLiteral("recording-2264x1406"), picture, 0.1);
}

// Chooses the ratio with `tag` on the crop tool's bar and applies it.
bool cropToRatio(MainScreenHost &host, long long tag)
{
    auto *tool = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
    if (!tool || !tool->pc || !tapItemBar(tool->tabbar, tag))
        return false;
    host.apply();
    return host.screen->cmd()->lastCmdofType(EditCmd::kCrop) != nullptr;
}

// Whether a size has the ratio w : h within the one pixel an even side may need.
bool hasRatio(QSize size, double w, double h)
{
    const double aspect = w / h;
    return std::abs(size.width() - size.height() * aspect) <= 1
        || std::abs(size.height() - size.width() / aspect) <= 1;
}

QSize renderSize(MainScreenHost &host)
{
    const auto item = host.screen->cmd()->applycmdVideo2_ss(host.screen->asset(), {0, 0});
    return QSize(int(item->renderSize.width), int(item->renderSize.height));
}

TEST(RatioCrop, EveryRatioOfTheBarGivesThatRatioOnAnOddSizedSource)
{
    const struct {
        long long tag;
        const char *title;
        double w, h;
    } ratios[] = {{0, "Custom", 2264, 1406}, {1, "Original", 2264, 1406}, {2, "1:1", 1, 1},
        {3, "4:3", 4, 3}, {4, "3:4", 3, 4}, {5, "16:9", 16, 9}, {6, "9:16", 9, 16},
        {7, "3:2", 3, 2}, {8, "2:3", 2, 3}, {9, "5:4", 5, 4}, {10, "4:5", 4, 5}};
    MainScreenHost host;
    ASSERT_TRUE(host.load(recordingClip()));
    for (const auto &r : ratios) {
        SCOPED_TRACE(r.title);
        ASSERT_TRUE(cropToRatio(host, r.tag));
        // The size the player shows and the export writes.
        const QSize size = renderSize(host);
        EXPECT_TRUE(hasRatio(size, r.w, r.h)) << size.width() << " x " << size.height();
        // The largest of the ratio: one side of the source kept whole, less an odd pixel.
        EXPECT_TRUE(
            size.width() >= kRecording.width() - 1 || size.height() >= kRecording.height() - 1)
            << size.width() << " x " << size.height();
        ASSERT_TRUE(userinput::tap(host.screen->undobtn()));
        ASSERT_TRUE(host.screen->cmd()->cmdlist.empty());
    }
}

// The mean grey of a column of an exported frame, and how much redder than green it is.
struct Column {
    int grey;
    int red;
};
Column columnOf(const QImage &frame, int x)
{
    long grey = 0, red = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const QRgb pixel = frame.pixel(x, y);
        grey += qGray(pixel);
        red += qRed(pixel) - qGreen(pixel);
    }
    return {int(grey / frame.height()), int(red / frame.height())};
}

TEST(RatioCrop, ASquareExportKeepsTheSquaresEdgeColumns)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(recordingClip()));
    ASSERT_TRUE(cropToRatio(host, 2)); // "1:1"
    const QImage exported = host.exportedFrame();
    ASSERT_EQ(exported.size(), QSize(1406, 1406));
    // The white columns at both edges, no red beyond them.
    for (const int x : {0, exported.width() - 1}) {
        SCOPED_TRACE(x);
        const Column column = columnOf(exported, x);
        EXPECT_GT(column.grey, 180);
        EXPECT_LT(column.red, 30);
    }
}

} // namespace ratiocrop
