#include "editor/MainItemBar.h"
#include "editor/QKButtonItem.h"
#include "platform/ui/Alpha.h"
#include "platform/ui/ViewTag.h"
#include "screens/side/PromoPopup.h"
#include "screens/side/RecViewController.h"
#include "shared/GXPopupViewController.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/app/AppOnDevice.h"
#include "tests/app/ScreenTours.h"
#include "tests/editor/MainScreenInput.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

// However the cross-promotion popup is closed, the next popup (the photo path's output-size
// dialog) dims the screen behind it to half and casts its shadow, as the window shows it.

namespace {

using CloseCase = std::tuple<const char *, const char *>; // device, how More is closed
using PopupsAfterMore = AppOnDevice<CloseCase>;

int brightest(const QColor &colour)
{
    return std::max({colour.red(), colour.green(), colour.blue()});
}

// Closes the cross-promotion popup the way named: its close button, or a tap on the dimmed
// screen above or below its card.
void closeMore(QWidget *window, const char *how)
{
    RecViewController *popup = PromoPopup::recScreen();
    ASSERT_NE(popup, nullptr);
    if (QLatin1String(how) == QLatin1String("close-button")) {
        ASSERT_TRUE(userinput::tap(popup->closeButton()));
        return;
    }
    const QRect card(popup->view()->mapTo(window, QPoint()), popup->view()->size());
    const bool roomAbove = card.top() > window->height() - 1 - card.bottom();
    const QPoint outside(
        window->width() / 2, roomAbove ? card.top() / 2 : (card.bottom() + window->height()) / 2);
    ASSERT_FALSE(card.contains(outside));
    userinput::tapWindow(window, outside);
}

TEST_P(PopupsAfterMore, TheNextPopupDimsToHalfWithItsShadow)
{
    QWidget *window = windowOf(*host);
    const ScreenTour *promotion = screenTour("promotion");
    ASSERT_NE(promotion, nullptr);
    promotion->walk(*host, [](const QString &) {});
    ASSERT_NO_FATAL_FAILURE(closeMore(window, std::get<1>(GetParam())));
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        return userinput::reachable(itemBarButton(host->screen->tabbar(), MainItemTag::kMore));
    }));

    const ScreenTour *photoPath = screenTour("photo-path");
    ASSERT_NE(photoPath, nullptr);
    QImage before;
    bool looked = false;
    photoPath->walk(*host, [&](const QString &name) {
        if (name == QLatin1String("photo-crop")) {
            before = window->grab().toImage();
            return;
        }
        if (name != QLatin1String("output-size"))
            return;
        looked = true;
        ASSERT_FALSE(before.isNull());
        QWidget *dialog = ui::viewWithTag(window, GXPopupViewController::kPopupViewTag);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        // Once it has faded all the way in, and the dimming with it.
        ASSERT_TRUE(testsupport::runEventsUntil([dialog] { return ui::alpha(dialog) > 0.999; }));
        const QImage after = window->grab().toImage();
        const QRect frame(dialog->mapTo(window, QPoint()), dialog->size());

        // Well away from the dialog and its shadow, the screen shows at half its brightness.
        int dimmed = 0;
        for (int y = 4; y < window->height(); y += 16) {
            for (int x = 4; x < window->width(); x += 16) {
                const QPoint at(x, y);
                if (frame.adjusted(-16, -16, 24, 24).contains(at)
                    || brightest(before.pixelColor(at)) < 120)
                    continue;
                const QColor was = before.pixelColor(at);
                const QColor seen = after.pixelColor(at);
                ++dimmed;
                for (const auto &[then, now] : {std::pair{was.red(), seen.red()},
                         std::pair{was.green(), seen.green()}, std::pair{was.blue(), seen.blue()}})
                    ASSERT_LE(std::abs(now - then / 2), 10)
                        << "at (" << x << ", " << y << ") " << qPrintable(was.name()) << " became "
                        << qPrintable(seen.name());
            }
        }
        EXPECT_GT(dimmed, 10);

        // Just right of and below the dialog its shadow darkens the dimmed screen further.
        int shaded = 0;
        for (const QPoint at : {QPoint(frame.right() + 3, frame.center().y()),
                 QPoint(frame.center().x(), frame.bottom() + 3)}) {
            const int was = brightest(before.pixelColor(at));
            if (was < 120)
                continue;
            ++shaded;
            EXPECT_LE(brightest(after.pixelColor(at)), was / 2 - 12)
                << "no shadow at (" << at.x() << ", " << at.y() << ")";
        }
        EXPECT_GT(shaded, 0) << "nothing bright lies beside the dialog to show its shadow on";
    });
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(Devices, PopupsAfterMore,
    ::testing::Combine(::testing::ValuesIn(kDevices), ::testing::Values("close-button", "outside")),
    [](const ::testing::TestParamInfo<CloseCase> &info) {
        return caseName(std::get<0>(info.param), std::get<1>(info.param));
    });

} // namespace
