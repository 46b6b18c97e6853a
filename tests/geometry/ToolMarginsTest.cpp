#include "editor/MainItemBar.h"
#include "geometry/VideoRotateTool.h"
#include "platform/ui/FloatSlider.h"
#include "tests/ClipFixtures.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolInput.h"

#include <gtest/gtest.h>

namespace {

// After a colour tool showed a tall, brightly coloured clip, a grey wide clip is imported and a
// geometry or canvas tool opened on it: above and below the wide picture, where the colour
// tool's picture lay, the tool shows only its own grey margins and dimming.
TEST(ToolMargins, NoEarlierToolsPictureShowsAroundTheStill)
{
    struct Case {
        const char *tool;
        bool straighten;
    };
    const Case cases[] = {{"Crop", false}, {"Canvas", false}, {"Rotate", false}, {"Rotate", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.straighten ? ", straightening" : ""));
        MainScreenHost host;
        ASSERT_TRUE(host.load(tallQuadrantClip()));
        ASSERT_NE(host.open(MainItemTag::kHsb), nullptr);
        ASSERT_FALSE(host.previewUntil([](const QImage &) { return true; }).isNull());
        host.cancel();

        ASSERT_TRUE(host.load(testsupport::sizedClip(320, 180)));
        VideoToolBase *tool = host.chooseTool(QString::fromLatin1(c.tool));
        ASSERT_NE(tool, nullptr);
        if (c.straighten) {
            auto *rotate = dynamic_cast<VideoRotateTool *>(tool);
            ASSERT_NE(rotate, nullptr);
            ASSERT_TRUE(dragSlider(rotate->slider, 0.3f));
        }

        QWidget *window = host.screen->view()->window();
        const QImage screen = window->grab().toImage();
        const core::Rect prc = host.screen->prc();
        const QPoint origin = host.screen->view()->mapTo(window, QPoint(0, 0));
        const int top = int(prc.y()) + 12;
        const int bottom = int(prc.maxY()) - 12;
        const int middle = int(prc.midX());
        for (const QPoint at : {QPoint(middle - 60, top), QPoint(middle + 60, top),
                 QPoint(middle - 60, bottom), QPoint(middle + 60, bottom)}) {
            const QColor seen = screen.pixelColor(origin + at);
            EXPECT_LT(seen.hsvSaturationF(), 0.15)
                << "at " << at.x() << "," << at.y() << ": " << seen.name().toStdString();
        }
    }
}

} // namespace
