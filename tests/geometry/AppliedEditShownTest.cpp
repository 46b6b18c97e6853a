#include "engine/ORVGLView.h"
#include "geometry/VideoRegionCropTool.h"
#include "tests/TestSupport.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/tools/MainScreenHost.h"

#include <gtest/gtest.h>

// From Apply on, the paused main screen shows the edited picture, not the frame before the
// edit while the rebuilt item's first frame is still on its way.

namespace appliededit {

// The paused screen's picture as the window shows it.
QImage pausedScreen(MainScreenHost &host)
{
    const ORVGLView *view = host.screen->glView();
    QWidget *window = windowOf(host);
    return window->grab(QRect(view->mapTo(window, QPoint(0, 0)), view->size())).toImage();
}

// Where the paused screen shows a square crop of the quadrant clip and not its wide picture:
// empty when it does. Probed in the square's top-left and bottom-left quarters, above and below
// where the wide picture fitted into the screen would end.
std::string squareMismatch(const QImage &screen)
{
    const QPointF centre(screen.width() / 2.0, screen.height() / 2.0);
    const double side = std::min(screen.width(), screen.height());
    const double wideHalfHeight = screen.width() * 9.0 / 16 / 2;
    const double beyondWide = (side / 2 + wideHalfHeight) / 2;
    const int x = int(centre.x() - side / 4);
    const struct {
        QPoint at;
        QColor colour;
        const char *quarter;
    } probes[] = {{{x, int(centre.y() - beyondWide)}, Qt::red, "top-left"},
        {{x, int(centre.y() + beyondWide)}, Qt::blue, "bottom-left"}};
    std::string mismatch;
    for (const auto &p : probes) {
        if (!coloursNear(screen.pixelColor(p.at), p.colour))
            mismatch += std::string(p.quarter) + " quarter shows "
                + screen.pixelColor(p.at).name().toStdString() + "; ";
    }
    return mismatch;
}

TEST(AppliedEditShown, ThePausedScreenShowsACropFromItsApply)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(quadrantClip()));
    // The square fitted into the screen reaches well above and below the wide picture fitted
    // into it, so the two differ where the probes look.
    const QSize view = host.screen->glView()->size();
    ASSERT_GT(std::min(view.width(), view.height()), view.width() * 9 / 16 + 40);

    auto *tool = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tapItemBar(tool->tabbar, 2)); // "1:1"
    host.apply();
    // At once, before the events that bring the rebuilt item's first frame are run.
    EXPECT_EQ(squareMismatch(pausedScreen(host)), "") << "the screen still shows the old frame";

    // The rendered frame, once it is there, shows the same.
    const QImage played = host.playedUntil([](const QImage &f) { return f.width() == f.height(); });
    ASSERT_EQ(played.width(), played.height());
    EXPECT_EQ(squareMismatch(pausedScreen(host)), "");
}

} // namespace appliededit
