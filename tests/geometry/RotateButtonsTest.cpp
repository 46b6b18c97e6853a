#include "geometry/VideoRotateTool.h"
#include "platform/ui/Button.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/app/AppOnDevice.h"

#include <QImage>
#include <gtest/gtest.h>

// The rotate tool's Reset and ratio buttons are outlined: a thin grey line, lighter than their
// dark face and set apart from the panel around them, runs along their edge, as the window
// shows them on every device (where a point is one pixel too).

namespace {

using RotateCase = std::tuple<const char *>; // device
using RotateButtons = AppOnDevice<RotateCase>;

int brightness(const QColor &colour)
{
    return std::max({colour.red(), colour.green(), colour.blue()});
}

TEST_P(RotateButtons, ResetAndRatioHaveAGreyBorder)
{
    ASSERT_TRUE(host->load(testsupport::sizedClip(320, 180)));
    auto *tool = dynamic_cast<VideoRotateTool *>(host->chooseTool(QStringLiteral("Rotate")));
    ASSERT_NE(tool, nullptr);
    QWidget *panel = tool->panel1;
    // Once the panel has slid up to its place at the foot of the screen.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [panel] { return panel->geometry().bottom() + 1 == panel->parentWidget()->height(); }));
    QWidget *window = host->screen->view()->window();
    const QImage shot = window->grab().toImage();
    for (ui::Button *button : {tool->button1.data(), tool->button2.data()}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->title().toStdString());
        const QRect frame(button->mapTo(window, QPoint()), button->size());
        ASSERT_TRUE(window->rect().contains(frame));
        const int face = brightness(shot.pixelColor(frame.center().x(), frame.top() + 3));
        // The middles of the four straight edges (the corners are rounded away), each with the
        // way out of the button.
        const struct {
            QPoint edge;
            QPoint out;
        } edges[] = {{QPoint(frame.center().x(), frame.top()), QPoint(0, -1)},
            {QPoint(frame.center().x(), frame.bottom()), QPoint(0, 1)},
            {QPoint(frame.left(), frame.center().y()), QPoint(-1, 0)},
            {QPoint(frame.right(), frame.center().y()), QPoint(1, 0)}};
        for (const auto &[edge, out] : edges) {
            const QColor seen = shot.pixelColor(edge);
            // The panel two pixels out, clear of the line's antialiased fringe.
            const QColor panelSeen = shot.pixelColor(edge + 2 * out);
            SCOPED_TRACE(testing::Message()
                << "at (" << edge.x() << ", " << edge.y() << "): " << qPrintable(seen.name())
                << " beside " << qPrintable(panelSeen.name()));
            EXPECT_GE(brightness(seen), face + 24);
            EXPECT_GE(std::abs(brightness(seen) - brightness(panelSeen)), 24)
                << "the line is lost in the panel";
            EXPECT_LT(seen.hsvSaturationF(), 0.1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, RotateButtons, ::testing::Combine(::testing::ValuesIn(kDevices)),
    [](const ::testing::TestParamInfo<RotateCase> &info) {
        return caseName(std::get<0>(info.param), "rotate");
    });

} // namespace
