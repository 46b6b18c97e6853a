#include "app/AppFactories.h"
#include "editor/MainItemBar.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/app/AppOnDevice.h"
#include "tests/app/ScreenTours.h"
#include "tests/editor/MainScreenInput.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <optional>

// The main screen's Tools, Trim and Dub buttons on every device: each title whole under its
// icon inside its own button, and none of them in reach while a tool is open.

namespace {

// The app as it starts, with its ad banner: the banner lifts the buttons by its height, where
// a tool's panel no longer covers them.
class MainScreenButtons : public ::testing::TestWithParam<const char *> {
protected:
    MainScreenButtons()
    {
        host.emplace(
            [](MainScreenFactories &factories) { factories.adsBanner = appFactories().adsBanner; });
    }

    // The points of `button`, every few points, that a finger reaches.
    static QList<QPoint> reachablePoints(QWidget *button)
    {
        QList<QPoint> points;
        for (int y = 1; y < button->height(); y += 4) {
            for (int x = 1; x < button->width(); x += 4) {
                if (userinput::reachable(button, QPoint(x, y)))
                    points << QPoint(x, y);
            }
        }
        return points;
    }

    QList<ui::Button *> buttons() const
    {
        return {host->screen->btn3(), host->screen->btn1(), host->screen->btn2()};
    }
    QRectF inWindow(const ui::Button *button, const QRectF &box) const
    {
        return box.translated(button->mapTo(button->window(), QPoint()));
    }

    DeviceScope m_device{GetParam()};
    std::optional<MainScreenHost> host;
};

TEST_P(MainScreenButtons, EachTitleIsWholeUnderItsIconInsideItsButton)
{
    const QList<ui::Button *> row = buttons();
    for (ui::Button *button : row) {
        SCOPED_TRACE(button->title().toStdString());
        ASSERT_TRUE(userinput::reachable(button));
        const QRectF frame = inWindow(button, button->rect());
        const QRectF title = inWindow(button, button->titleRect());
        EXPECT_TRUE(QRectF(windowOf(*host)->rect()).contains(frame));
        EXPECT_TRUE(frame.contains(title)) << "the title runs out of its button";
        EXPECT_EQ(button->shownTitle(), button->title());
        EXPECT_LE(QFontMetricsF(button->titleFont()).horizontalAdvance(button->shownTitle()),
            title.width());
        // No part of the title is drawn over a neighbour, nor under its own icon.
        for (ui::Button *other : row) {
            if (other != button) {
                EXPECT_FALSE(title.intersects(inWindow(other, other->rect())));
            }
        }
        const QRectF icon = inWindow(button, button->imageRect());
        EXPECT_FALSE(icon.intersects(title));
        EXPECT_LE(icon.bottom(), title.top());
    }
}

TEST_P(MainScreenButtons, AnOpenToolLeavesNoneOfThemInReach)
{
    ASSERT_TRUE(
        testsupport::runEventsUntil([this] { return host->screen->showads() == 1; }, 10000));
    const long long tools[] = {MainItemTag::kRecolor, 0, MainItemTag::kCurve};
    for (long long tag : tools) {
        SCOPED_TRACE(tag);
        ASSERT_NE(host->open(tag), nullptr);
        for (ui::Button *button : buttons()) {
            const QList<QPoint> reached = reachablePoints(button);
            EXPECT_TRUE(reached.isEmpty())
                << button->title().toStdString() << " is in reach at " << reached.size()
                << " points, the first at (" << reached.value(0).x() << ", " << reached.value(0).y()
                << ")";
            // A finger on any of them reaches the tool's own views, never the button.
            if (!reached.isEmpty())
                userinput::tapWindow(
                    windowOf(*host), button->mapTo(button->window(), reached.first()));
        }
        EXPECT_EQ(windowOf(*host)->findChild<ui::ActionSheet *>(), nullptr)
            << "the Tools sheet came up over the tool";
        EXPECT_NE(host->screen->currentTool(), nullptr);
        host->cancel();
        ASSERT_TRUE(testsupport::runEventsUntil([this] { return !host->screen->currentTool(); }));
        for (ui::Button *button : buttons())
            EXPECT_TRUE(userinput::reachable(button)) << button->title().toStdString();
        // The Tools sheet, had it come up, would be in the way of the next tool.
        ASSERT_FALSE(HasFailure());
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MainScreenButtons, ::testing::ValuesIn(kDevices),
    [](const ::testing::TestParamInfo<const char *> &info) {
        return caseName(info.param, "buttons");
    });

} // namespace
