#include "geometry/VideoRotateTool.h"
#include "platform/ui/FloatSlider.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/geometry/GeometryInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolInput.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Which of the ramp clip's channels counts rows of the picture as shown: green, or red once
// the picture is turned a quarter.
using Channel = int (*)(QRgb);

// The row of column `x` of `area` where `channel` is nearest its middle level: where the
// source's middle line crosses that column.
int middleRowAt(const QImage &picture, const QRect &area, int x, Channel channel)
{
    int best = area.top();
    int bestDistance = 256;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int distance = std::abs(channel(picture.pixel(x, y)) - 128);
        if (distance < bestDistance) {
            best = y;
            bestDistance = distance;
        }
    }
    return best;
}

// How steeply the source's middle line falls from left to right across `area` of `picture`
// (negative: it rises, the picture turned counter-clockwise), measured between the columns a
// quarter of the way in from either side.
double middleRowSlope(const QImage &picture, const QRect &area, Channel channel)
{
    const int left = area.left() + area.width() / 4;
    const int right = area.left() + area.width() * 3 / 4;
    return double(middleRowAt(picture, area, right, channel)
               - middleRowAt(picture, area, left, channel))
        / (right - left);
}

TEST(StraightenMirror, TheExportLeansTheWayThePreviewDoes)
{
    struct Case {
        const char *mirror; // the panel button pressed before straightening, or none
        bool turn; // a quarter turn to the left first
    };
    const Case cases[] = {{nullptr, false}, {"fliph", false}, {"flipv", false}, {"fliph", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mirror ? c.mirror : "no mirror") + (c.turn ? ", turned" : ""));
        MainScreenHost host;
        ASSERT_TRUE(host.load(rampClip()));
        auto *tool = dynamic_cast<VideoRotateTool *>(host.chooseTool(QStringLiteral("Rotate")));
        ASSERT_NE(tool, nullptr);
        if (c.turn) {
            ASSERT_TRUE(tapPanelButton(tool, "rotatel"));
        }
        if (c.mirror) {
            ASSERT_TRUE(tapPanelButton(tool, c.mirror));
        }
        ASSERT_TRUE(dragSlider(tool->slider, 10.2f / 45));

        // The kept region as the window shows it.
        QWidget *window = host.screen->view()->window();
        const QRect kept(tool->pc->mapTo(window, QPoint(0, 0)), tool->pc->size());
        const QImage screen = window->grab().toImage();
        const Channel rows = c.turn ? Channel(qRed) : Channel(qGreen);
        const double previewed = middleRowSlope(screen, kept.adjusted(4, 4, -4, -4), rows);
        host.apply();

        const QImage exported = host.exportedFrame();
        ASSERT_FALSE(exported.isNull());
        const double made = middleRowSlope(exported, exported.rect(), rows);
        // About tan 10.2 degrees, either way, in both.
        EXPECT_GT(std::fabs(previewed), 0.1) << previewed;
        EXPECT_GT(std::fabs(made), 0.1) << made;
        EXPECT_EQ(previewed > 0, made > 0) << "previewed " << previewed << ", exported " << made;
    }
}

} // namespace
