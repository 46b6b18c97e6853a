#include "tests/LayoutCheck.h"
#include "tests/Screenshots.h"
#include "tests/app/AppOnDevice.h"
#include "tests/app/ScreenTours.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <tuple>

// Every screen, sheet and pop-over of the app on each device, reached as a user reaches it:
// at each, every control that shows lies whole inside the window, no two shown sibling
// controls overlap, and every title fits its control or ends in an ellipsis. A picture of each
// is kept in the build tree's screenshot folder as layout-<device>-<screen>.png.

namespace {

using LayoutCase = std::tuple<const char *, const char *>; // device, tour

using ScreenLayout = AppOnDevice<LayoutCase>;

TEST_P(ScreenLayout, EveryControlShowsWholeApartAndTitled)
{
    const QString device = QString::fromLatin1(std::get<0>(GetParam()));
    const ScreenTour *tour = screenTour(std::get<1>(GetParam()));
    ASSERT_NE(tour, nullptr);
    QWidget *window = windowOf(*host);
    int stops = 0;
    tour->walk(*host, [&](const QString &name) {
        ++stops;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(testsupport::saveScreenshot(
            window, QStringLiteral("layout-%1-%2.png").arg(device, name)));
        const QStringList faults = layoutcheck::faults(window);
        EXPECT_TRUE(faults.isEmpty()) << device.toStdString() << " " << name.toStdString()
                                      << ":\n  " << faults.join("\n  ").toStdString();
    });
    EXPECT_GT(stops, 0);
}

std::vector<const char *> tourNames()
{
    std::vector<const char *> names;
    for (const ScreenTour &tour : screenTours())
        names.push_back(tour.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenLayout,
    ::testing::Combine(::testing::ValuesIn(kDevices), ::testing::ValuesIn(tourNames())),
    [](const ::testing::TestParamInfo<LayoutCase> &info) {
        return caseName(std::get<0>(info.param), std::get<1>(info.param));
    });

} // namespace
