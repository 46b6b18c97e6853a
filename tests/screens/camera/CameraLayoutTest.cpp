/*
 * Table tests for the camera screen's pure layout and formatting functions. cameraRows gives
 * istall, Y and P from the screen size. previewFrame places the preview by ratio, orientation
 * class, screen and P, and islandForOrientation maps device orientations to classes 0 to 2.
 * topPanelFrames lays out and turns the top panel for each class. recordingTimeText formats a
 * duration, including its float drift. CaptureManager::captureOrientationFor picks a capture
 * orientation from the device and the current value. The PrintTo overload makes failing core::Rect
 * comparisons print as (x, y, w, h).
 */
#include "screens/camera/CameraLayout.h"
#include "screens/camera/CaptureManager.h"
#include "screens/camera/RecordingTime.h"

#include <gtest/gtest.h>

using ui::DeviceOrientation;

namespace core {
// Rectangles print as (x, y, w, h) in failure messages.
void PrintTo(const Rect &r, std::ostream *out)
{
    *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
} // namespace core

TEST(CameraLayout, RowsForTallAndShortScreens)
{
    struct Case {
        core::Size screen;
        int istall;
        double Y;
        double P;
    };
    // Of these screens, only 320×480 is short (istall 0), and it gets smaller Y and P than the
    // others.
    const Case cases[] = {
        {{320, 480}, 0, 410, 45},
        {{320, 568}, 1, 480, 95},
        {{375, 667}, 1, 579, 95},
        {{768, 1024}, 1, 936, 95},
    };
    for (const Case &c : cases) {
        const CameraRows rows = cameraRows(c.screen);
        EXPECT_EQ(rows.istall, c.istall) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(rows.Y, c.Y) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(rows.P, c.P) << c.screen.width << "x" << c.screen.height;
    }
}

TEST(CameraLayout, PreviewFramesByRatioAndOrientation)
{
    struct Case {
        int is169;
        int island;
        core::Size screen;
        double P;
        core::Rect frame;
    };
    // Worked numbers for 375 wide: the band is 375 × 9/16 = 210.9375, and (375 − 210.9375)/2 =
    // 82.03125 is added to P. For 320 wide: the band is 180, and the offset is (320 − 180)/2 = 70.
    // In these cases, is169 2 fills the whole screen and is169 0 gives a width-sided square at P,
    // whatever the island.
    const Case cases[] = {
        // Wide in portrait: a band 9/16 of the width, as far below P as it is short of square.
        {1, 0, {375, 667}, 95, {0, 95 + 82.03125, 375, 210.9375}},
        {1, 0, {320, 480}, 45, {0, 45 + 70, 320, 180}},
        // Wide held sideways: the band stands upright.
        {1, 1, {375, 667}, 95, {82.03125, 95, 210.9375, 375}},
        {1, 2, {375, 667}, 95, {82.03125, 95, 210.9375, 375}},
        {2, 0, {375, 667}, 95, {0, 0, 375, 667}},
        {2, 1, {320, 480}, 45, {0, 0, 320, 480}},
        {0, 0, {375, 667}, 95, {0, 95, 375, 375}},
        {0, 2, {768, 1024}, 95, {0, 95, 768, 768}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(previewFrame(c.is169, c.island, c.screen, c.P), c.frame)
            << "is169 " << c.is169 << " island " << c.island << " width " << c.screen.width;
}

TEST(CameraLayout, OrientationClasses)
{
    // Face up and face down count as upright (0) alongside both portraits; Unknown falls in the
    // same class as LandscapeRight (2).
    const std::pair<DeviceOrientation, int> cases[] = {
        {DeviceOrientation::Portrait, 0},
        {DeviceOrientation::PortraitUpsideDown, 0},
        {DeviceOrientation::FaceUp, 0},
        {DeviceOrientation::FaceDown, 0},
        {DeviceOrientation::LandscapeLeft, 1},
        {DeviceOrientation::LandscapeRight, 2},
        {DeviceOrientation::Unknown, 2},
    };
    for (const auto &[orientation, island] : cases)
        EXPECT_EQ(islandForOrientation(orientation), island) << int(orientation);
}

TEST(CameraLayout, TheTopPanelTurnsToTheEdgeTheDeviceTurnsTo)
{
    const core::Size screen{375, 667};
    const TopPanelFrames upright = topPanelFrames(0, screen);
    EXPECT_EQ(upright.panel, (core::Rect{0, 0, 375, 50}));
    // The time label is centred, (375 − 80)/2 = 147.5, and back sits 10 in from the right edge,
    // 375 − 10 − 50 = 315.
    EXPECT_EQ(upright.time, (core::Rect{147.5, 0, 80, 50}));
    EXPECT_EQ(upright.light, (core::Rect{10, 0, 50, 50}));
    EXPECT_EQ(upright.back, (core::Rect{315, 0, 50, 50}));
    EXPECT_EQ(upright.quarterTurns, 0);

    // A quarter turn clockwise centred at (W - 25, H / 2): the torch ends up at the top.
    const TopPanelFrames left = topPanelFrames(1, screen);
    // The panel becomes 50 wide against the right edge (375 − 50 = 325) and 375 tall, centred on
    // H/2: 333.5 − 187.5 = 146.
    EXPECT_EQ(left.panel, (core::Rect{325, 333.5 - 187.5, 50, 375}));
    EXPECT_EQ(left.light, (core::Rect{0, 10, 50, 50}));
    EXPECT_EQ(left.time, (core::Rect{0, 147.5, 50, 80}));
    EXPECT_EQ(left.back, (core::Rect{0, 315, 50, 50}));
    EXPECT_EQ(left.quarterTurns, 1);

    // Three quarter turns centred at (25, H / 2): the torch ends up at the bottom.
    const TopPanelFrames right = topPanelFrames(2, screen);
    // Against the left edge this time; light and back swap ends compared with class 1.
    EXPECT_EQ(right.panel, (core::Rect{0, 333.5 - 187.5, 50, 375}));
    EXPECT_EQ(right.light, (core::Rect{0, 315, 50, 50}));
    EXPECT_EQ(right.back, (core::Rect{0, 10, 50, 50}));
    EXPECT_EQ(right.quarterTurns, 3);
}

TEST(RecordingTime, ShowsMinutesSecondsAndTenthsCutNotRounded)
{
    // Tenths are cut, not rounded: 65.35 shows .3 and 59.99 shows 00:59.9 rather than rolling over
    // to a minute.
    const std::pair<float, const char *> cases[] = {
        {0.0f, "00:00.0"},
        {65.35f, "01:05.3"},
        {0.09f, "00:00.0"},
        {59.99f, "00:59.9"},
        {600.0f, "10:00.0"},
    };
    for (const auto &[duration, text] : cases)
        EXPECT_EQ(recordingTimeText(duration), text) << duration;
}

TEST(RecordingTime, TenthsCountedInFloatMayLagOneTenth)
{
    // The screen adds 0.1 per tick to a 32-bit float.
    const std::pair<int, const char *> cases[] = {{20, "00:02.0"}, {24, "00:02.3"}};
    for (const auto &[ticks, text] : cases) {
        float duration = 0;
        for (int i = 0; i < ticks; ++i)
            duration += 0.1;
        EXPECT_EQ(recordingTimeText(duration), text) << ticks;
    }
}

TEST(CaptureManager, CaptureOrientationFollowsTheWayThePhoneIsHeld)
{
    struct Case {
        DeviceOrientation device;
        int64_t current;
        int64_t expected;
    };
    // Portrait, face up and face down all give 1; upside down gives 2, LandscapeLeft 3 and
    // LandscapeRight 4. Unknown keeps whatever value is current.
    const Case cases[] = {
        {DeviceOrientation::Portrait, 3, 1},
        {DeviceOrientation::PortraitUpsideDown, 1, 2},
        {DeviceOrientation::LandscapeLeft, 1, 3},
        {DeviceOrientation::LandscapeRight, 1, 4},
        {DeviceOrientation::FaceUp, 4, 1},
        {DeviceOrientation::FaceDown, 4, 1},
        {DeviceOrientation::Unknown, 4, 4},
        {DeviceOrientation::Unknown, 2, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CaptureManager::captureOrientationFor(c.device, c.current), c.expected)
            << int(c.device);
}
