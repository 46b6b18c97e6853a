#include "platform/ui/Button.h"
#include "tests/UserInput.h"
#include "tests/app/AppOnDevice.h"
#include "tests/app/ScreenTours.h"

#include <gtest/gtest.h>
#include <tuple>

// The dubbing screens on every device: the record button and the three sources, "Music",
// "Video" and "Tracks", lie whole in the window and a finger reaches each of their corners.

namespace {

// A tour and the stop of it where a dubbing screen shows.
struct DubStop {
    const char *tour;
    const char *stop;
};
const DubStop kDubStops[] = {{"dub", "dub"}, {"mix", "mix"}, {"photo-path", "photo-dub"}};

using DubCase = std::tuple<const char *, DubStop>; // device, where

using DubControlsReach = AppOnDevice<DubCase>;

// The shown button titled `title` (the record button has no title: the largest untitled one).
ui::Button *shownButton(QWidget *window, const QString &title)
{
    ui::Button *found = nullptr;
    for (ui::Button *button : window->findChildren<ui::Button *>()) {
        if (!button->isVisible() || button->title() != title)
            continue;
        if (!found || button->width() * button->height() > found->width() * found->height())
            found = button;
    }
    return found;
}

TEST_P(DubControlsReach, RecordAndEverySourceAreWhollyInReach)
{
    const DubStop where = std::get<1>(GetParam());
    EXPECT_TRUE(lookAt(*host, where.tour, QString::fromLatin1(where.stop), [&] {
        QWidget *window = windowOf(*host);
        for (const QString &title : {QString(), QStringLiteral("Music"), QStringLiteral("Video"),
                 QStringLiteral("Tracks")}) {
            SCOPED_TRACE(title.isEmpty() ? std::string("record") : title.toStdString());
            ui::Button *button = shownButton(window, title);
            ASSERT_NE(button, nullptr);
            const QRect frame(button->mapTo(window, QPoint()), button->size());
            EXPECT_TRUE(window->rect().contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            const QRect inside = button->rect().adjusted(2, 2, -2, -2);
            for (QPoint corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(),
                     inside.bottomRight(), inside.center()})
                EXPECT_TRUE(userinput::reachable(button, corner));
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(Devices, DubControlsReach,
    ::testing::Combine(::testing::ValuesIn(kDevices), ::testing::ValuesIn(kDubStops)),
    [](const ::testing::TestParamInfo<DubCase> &info) {
        return caseName(std::get<0>(info.param), std::get<1>(info.param).tour);
    });

} // namespace
