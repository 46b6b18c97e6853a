/*
 * Three suites run the app on each device in kDevices. SegmentTitles walks a tool tour and checks
 * every reachable segmented control with two or more segments at each stop: each shown title fits
 * its segment at its scale, a shortened title is the start of the whole title plus an ellipsis and
 * is cut only where layoutcheck::mayShorten allows it, and titles that differ stay distinct.
 * OpaqueBars grabs the window at a settings or music-picker stop and checks that the uncovered
 * pixels of the last presented navigation bar are all one colour. PromotionCard compares each
 * corner pixel of the cross-promotion card with the pixel just outside it on the same row.
 */
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "screens/side/PromoPopup.h"
#include "screens/side/RecViewController.h"
#include "tests/LayoutCheck.h"
#include "tests/UserInput.h"
#include "tests/app/AppOnDevice.h"
#include "tests/app/ScreenTours.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <tuple>

// Titles read whole or end in an ellipsis, and title bars and the cross-promotion card's corners
// show nothing of what lies beneath them, on every device.

namespace {

using SegmentCase = std::tuple<const char *, const char *>; // device, tool tour
using SegmentTitles = AppOnDevice<SegmentCase>;

TEST_P(SegmentTitles, ATitleIsShortenedOnlyWhereItDoesNotFitAtHalfItsSize)
{
    // The tour name is the second parameter. An unknown name gives null, and the test stops before
    // walking anything.
    const ScreenTour *tour = screenTour(std::get<1>(GetParam()));
    ASSERT_NE(tour, nullptr);
    // Counts the controls checked over all stops, so a tour that never shows a qualifying control
    // fails instead of passing with nothing checked.
    int controls = 0;
    tour->walk(*host, [&](const QString &name) {
        for (auto *segments : windowOf(*host)->findChildren<ui::SegmentedControl *>()) {
            // Controls with a single segment and controls the user cannot reach are skipped and
            // are not counted.
            if (segments->count() < 2 || !userinput::reachable(segments))
                continue;
            ++controls;
            const QFontMetricsF metrics(segments->titleFont());
            QStringList shownTitles;
            for (int i = 0; i < segments->count(); ++i) {
                const QString title = segments->titleAt(i);
                const QString shown = segments->shownTitle(i);
                // The checks below keep this between 0.5 and 1.0, so a title may shrink to half
                // its size before it has to be cut.
                const double scale = segments->titleScale(i);
                const double room = segments->segmentRect(i).width();
                SCOPED_TRACE(name.toStdString() + ": " + title.toStdString());
                EXPECT_GE(scale, 0.5);
                EXPECT_LE(scale, 1.0);
                // The shown text's full-size advance times its scale must fit the segment's width.
                // For example, an 80-point advance at scale 0.75 needs 60 points of room.
                EXPECT_LE(metrics.horizontalAdvance(shown) * scale, room);
                if (shown != title) {
                    // An ASSERT inside the lambda returns only from this call, so the prefix and
                    // mayShorten checks are skipped for this stop when the ellipsis is missing.
                    ASSERT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
                    // chopped(1) drops the one ellipsis character, which leaves the part of the
                    // title that was kept.
                    EXPECT_TRUE(title.startsWith(shown.chopped(1))) << shown.toStdString();
                    // The whole title's advance at full size is compared with the segment's width
                    // to decide whether cutting was allowed.
                    EXPECT_TRUE(layoutcheck::mayShorten(metrics.horizontalAdvance(title), room))
                        << shown.toStdString() << " is shortened though the whole title fits "
                        << "its " << room << "-point segment at half its size";
                }
                // Titles are collected in segment order so the indices match titleAt in the
                // pairwise check below.
                shownTitles << shown;
            }
            // Pages whose titles differ can be told apart.
            for (int i = 0; i < segments->count(); ++i) {
                // j starts after i, so each unordered pair is compared once.
                for (int j = i + 1; j < segments->count(); ++j) {
                    if (segments->titleAt(i) != segments->titleAt(j)) {
                        EXPECT_NE(shownTitles[i], shownTitles[j])
                            << name.toStdString() << ": " << segments->titleAt(i).toStdString()
                            << " and " << segments->titleAt(j).toStdString();
                    }
                }
            }
        }
    });
    // Fails when no stop of the tour had a control with two reachable segments.
    EXPECT_GT(controls, 0);
}

// Every device is crossed with five tool tours, and caseName builds each case's name from the
// device and tour.
INSTANTIATE_TEST_SUITE_P(Devices, SegmentTitles,
    ::testing::Combine(::testing::ValuesIn(kDevices),
        ::testing::Values("brightness", "recolor", "canvas", "shape", "logo")),
    [](const ::testing::TestParamInfo<SegmentCase> &info) {
        return caseName(std::get<0>(info.param), std::get<1>(info.param));
    });

// Whether the parts of `bar` that none of its items covers show one colour in `shot`, the
// window as drawn: nothing of a screen beneath shows through.
::testing::AssertionResult plainBar(const QImage &shot, ui::NavigationBar *bar)
{
    // Pixels are read from a grab of the whole window, so the bar's frame is taken in window
    // coordinates.
    QWidget *window = bar->window();
    const QRect frame(bar->mapTo(window, QPoint()), bar->size());
    QRegion plain(frame);
    // findChildren is recursive by default, so every visible descendant's rectangle is removed and
    // only the bar's own background is left. A hidden child's area stays in and must match too.
    for (QWidget *child : bar->findChildren<QWidget *>()) {
        if (child->isVisible())
            plain -= QRect(child->mapTo(window, QPoint()), child->size());
    }
    // The reference colour is read one row below the bar's top-left corner.
    const QColor first = shot.pixelColor(frame.topLeft() + QPoint(0, 1));
    for (const QRect &part : plain) {
        // The loop stops before frame.bottom(), so the bar's last row is never compared.
        for (int y = part.top(); y <= part.bottom() && y < frame.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                const QColor seen = shot.pixelColor(x, y);
                // Each channel may differ from the reference by up to 2 levels. The first pixel
                // beyond that fails, with its position and colour in the message.
                if (std::abs(seen.red() - first.red()) > 2
                    || std::abs(seen.green() - first.green()) > 2
                    || std::abs(seen.blue() - first.blue()) > 2)
                    return ::testing::AssertionFailure()
                        << "the bar shows " << qPrintable(seen.name()) << " at (" << x << ", " << y
                        << ") over its " << qPrintable(first.name());
            }
        }
    }
    return ::testing::AssertionSuccess();
}

using BarCase = std::tuple<const char *, const char *>; // device, stop
using OpaqueBars = AppOnDevice<BarCase>;

TEST_P(OpaqueBars, ATitleBarShowsNothingOfTheScreenBeneath)
{
    const QString stopName = QString::fromLatin1(std::get<1>(GetParam()));
    // The music-picker stop is reached on the dub tour, and every other stop on the settings tour.
    const char *tourName = stopName == QLatin1String("music-picker") ? "dub" : "settings";
    EXPECT_TRUE(lookAt(*host, tourName, stopName, [&] {
        // The bar of the navigation stack presented last, drawn over everything.
        ui::ViewController *top = host->screen;
        // Follows the presentation chain to its end, whose bar is drawn over the screens presented
        // before it.
        while (top->presentedViewController())
            top = top->presentedViewController();
        auto *navigation = qobject_cast<ui::NavigationController *>(top);
        // If the top controller is not a navigation controller, the lambda ends here with a
        // failure.
        ASSERT_NE(navigation, nullptr);
        EXPECT_TRUE(plainBar(windowOf(*host)->grab().toImage(), navigation->navigationBar()));
    }));
}

INSTANTIATE_TEST_SUITE_P(Devices, OpaqueBars,
    ::testing::Combine(
        ::testing::ValuesIn(kDevices), ::testing::Values("settings", "music-picker")),
    [](const ::testing::TestParamInfo<BarCase> &info) {
        return caseName(std::get<0>(info.param), std::get<1>(info.param));
    });

// Where the cross-promotion card's rounded corners cut it off, the screen behind it shows:
// each corner pixel of the card's frame matches the pixel just outside the card on its row,
// not the backdrop's picture (top corners) or the table's white (bottom corners).
using CardCase = std::tuple<const char *>; // device
using PromotionCard = AppOnDevice<CardCase>;

TEST_P(PromotionCard, ItsRoundedCornersShowTheScreenBehind)
{
    EXPECT_TRUE(lookAt(*host, "promotion", QStringLiteral("promotion"), [&] {
        QWidget *window = windowOf(*host);
        // The static accessor gives null when there is no card, and the check then stops.
        RecViewController *screen = PromoPopup::recScreen();
        ASSERT_NE(screen, nullptr);
        // The card's frame in window coordinates, the same space as the grab.
        const QRect card(screen->view()->mapTo(window, QPoint()), screen->view()->size());
        // Keeping the card one pixel in from the window's left and right edges ensures that each
        // corner's outside neighbour lies inside the grab.
        ASSERT_TRUE(window->rect().adjusted(1, 0, -1, 0).contains(card));
        const QImage shot = window->grab().toImage();
        const struct {
            QPoint corner;
            QPoint outside;
        } corners[] = {
            {card.topLeft(), card.topLeft() - QPoint(1, 0)},
            {card.topRight(), card.topRight() + QPoint(1, 0)},
            {card.bottomLeft(), card.bottomLeft() - QPoint(1, 0)},
            {card.bottomRight(), card.bottomRight() + QPoint(1, 0)},
        };
        // For a top-left corner at (20, 100), for example, the pixel compared is (19, 100) on the
        // same row.
        for (const auto &[corner, outside] : corners) {
            const QColor seen = shot.pixelColor(corner);
            const QColor behind = shot.pixelColor(outside);
            // A shadow's faint edge may fall on one of the two.
            const int difference = std::max({std::abs(seen.red() - behind.red()),
                std::abs(seen.green() - behind.green()), std::abs(seen.blue() - behind.blue())});
            // The largest of the three channel differences must be at most 24 levels.
            EXPECT_LE(difference, 24)
                << "the corner at (" << corner.x() << ", " << corner.y() << ") shows "
                << qPrintable(seen.name()) << " beside " << qPrintable(behind.name());
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(Devices, PromotionCard, ::testing::Combine(::testing::ValuesIn(kDevices)),
    [](const ::testing::TestParamInfo<CardCase> &info) {
        return caseName(std::get<0>(info.param), "promotion");
    });

} // namespace
