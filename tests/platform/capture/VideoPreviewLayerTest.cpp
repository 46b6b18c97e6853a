/*
 * Checks that a preview layer turns and fits the camera picture for each orientation and gravity.
 * The camera is half green and half blue, so each sampled pixel shows where part of the picture
 * landed. Each case makes a 100 x 100 layer on one shared running session, waits until its first
 * point shows a colour, then checks every listed point in that same grab.
 */
#include "platform/capture/VideoPreviewLayer.h"
#include "tests/TestSupport.h"
#include "tests/platform/capture/SyntheticDevices.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using capture::VideoPreviewLayer;

// A camera whose left half is green and right half blue.
const QString kHalves = QStringLiteral(
    "lavfi:color=c=0x00ff00:size=160x90:rate=30,drawbox=x=80:y=0:w=80:h=90:color=0x0000ff:t=fill");

enum class Look { Green, Blue, Black, Other };

// The bands are wide: 0x00ff00 passes the first test and 0x0000ff the second. Near-zero channels
// count as the empty Black band, and blends at the border between the halves come out Other.
Look lookOf(QRgb pixel)
{
    if (qGreen(pixel) > 150 && qBlue(pixel) < 100)
        return Look::Green;
    if (qBlue(pixel) > 150 && qGreen(pixel) < 100)
        return Look::Blue;
    if (qRed(pixel) < 30 && qGreen(pixel) < 30 && qBlue(pixel) < 30)
        return Look::Black;
    return Look::Other;
}

struct PreviewCase {
    const char *name;
    int orientation;
    VideoPreviewLayer::Gravity gravity;
    std::vector<std::pair<QPoint, Look>> expected;
};

} // namespace

TEST(VideoPreviewLayer, DrawsTheNewestPictureTurnedAndFittedInItsBounds)
{
    testsupport::useDevices(kHalves, QString());
    using G = VideoPreviewLayer::Gravity;
    // In "portrait fit", the 160 x 90 picture shrinks to 100 x 56.25 starting at y 21.875, so (20,
    // 5) lies in the black band. Fill instead scales it to about 177.8 x 100, shifted left about
    // 38.9, so (20, 2) maps to picture x 53, still in the green half.
    const PreviewCase cases[] = {
        // Portrait shows the picture as the camera stands: upright.
        {"portrait fill", 1, G::ResizeAspectFill,
            {{{10, 50}, Look::Green}, {{90, 50}, Look::Blue}, {{20, 2}, Look::Green}}},
        {"portrait fit", 1, G::ResizeAspect,
            {{{10, 50}, Look::Green}, {{90, 50}, Look::Blue}, {{20, 5}, Look::Black}}},
        // Landscape right turns it a quarter anticlockwise: its left half comes out below.
        {"landscape fill", 3, G::ResizeAspectFill,
            {{{50, 90}, Look::Green}, {{50, 10}, Look::Blue}, {{3, 20}, Look::Blue}}},
        {"landscape fit", 3, G::ResizeAspect,
            {{{50, 90}, Look::Green}, {{50, 10}, Look::Blue}, {{3, 50}, Look::Black}}},
        {"upside down", 2, G::ResizeAspectFill, {{{10, 50}, Look::Blue}, {{90, 50}, Look::Green}}},
        {"landscape left", 4, G::ResizeAspectFill,
            {{{50, 10}, Look::Green}, {{50, 90}, Look::Blue}}},
    };
    auto session = testsupport::runningSession();
    for (const PreviewCase &c : cases) {
        VideoPreviewLayer layer(session);
        layer.resize(100, 100);
        layer.setOrientation(c.orientation);
        layer.setVideoGravity(c.gravity);
        layer.show();
        QImage shown;
        // Wait for a picture to arrive and be drawn.
        ASSERT_TRUE(testsupport::runEventsUntil([&] {
            shown = layer.grab().toImage();
            const Look look = lookOf(shown.pixel(c.expected.front().first));
            // Only green or blue ends the wait, since an undrawn layer would already match a Black
            // point.
            return look == Look::Green || look == Look::Blue;
        })) << c.name;
        for (const auto &[point, look] : c.expected)
            EXPECT_EQ(lookOf(shown.pixel(point)), look)
                << c.name << " at " << point.x() << "," << point.y();
    }
}
