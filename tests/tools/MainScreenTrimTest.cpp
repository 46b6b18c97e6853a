#include "editor/MainItemBar.h"
#include "engine/EditCmd.h"
#include "platform/ui/Button.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolInput.h"
#include "tests/tools/TrimOnScreen.h"
#include "tools/SlidePanel.h"
#include "tools/SliderColorTool.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Frame times are read to a frame or two, handle positions to a point of the trim bar.
constexpr double kTimeSlack = 0.1;

double workingSeconds(const MainScreenHost &host)
{
    return host.screen->asset()->duration().seconds();
}

// The length of the screen's export as ffprobe reads it; -1 when the export fails.
double exportedSeconds(MainScreenHost &host)
{
    const QString movie = host.exportMovie();
    if (movie.isEmpty())
        return -1;
    return testsupport::probe(movie)
        .value(QStringLiteral("format"))
        .toObject()
        .value(QStringLiteral("duration"))
        .toString()
        .toDouble();
}

// The time a clock frame shows, read from its blue level, which a raised red leaves alone.
double blueClockTime(const QImage &frame)
{
    return frame.isNull() ? -1 : qBlue(frame.pixel(frame.width() / 2, frame.height() / 2)) / 15.0;
}

TEST(MainScreenTrim, KeepingTwoToFiveOfTenSecondsPlaysAndExportsThreeAndUndoRedoSwitchBack)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(testsupport::clockClip(10)));
    ASSERT_NO_FATAL_FAILURE(trimOnScreen(host, 2, 5, 0));

    ASSERT_EQ(host.screen->cmd()->cmdlist.size(), 1u);
    EXPECT_EQ(host.screen->cmd()->cmdlist.back()->cmdtype, EditCmd::kTrim);
    EXPECT_TRUE(host.screen->undobtn()->isEnabled());
    EXPECT_NEAR(workingSeconds(host), 3, kTimeSlack);
    // The player shows the trimmed video from its start, the source's second 2.
    const auto atTwo = [](const QImage &frame) {
        return std::abs(testsupport::clockTime(frame) - 2) < kTimeSlack;
    };
    EXPECT_TRUE(atTwo(host.playedUntil(atTwo)));
    EXPECT_NEAR(exportedSeconds(host), 3, kTimeSlack);
    EXPECT_NEAR(testsupport::clockTime(host.exportedFrame()), 2, kTimeSlack);

    ASSERT_TRUE(userinput::tap(host.screen->undobtn()));
    EXPECT_NEAR(workingSeconds(host), 10, kTimeSlack);
    EXPECT_NEAR(exportedSeconds(host), 10, kTimeSlack);
    EXPECT_NEAR(testsupport::clockTime(host.exportedFrame()), 0, kTimeSlack);

    ASSERT_TRUE(userinput::tap(host.screen->redobtn()));
    EXPECT_NEAR(workingSeconds(host), 3, kTimeSlack);
    EXPECT_NEAR(exportedSeconds(host), 3, kTimeSlack);
    EXPECT_NEAR(testsupport::clockTime(host.exportedFrame()), 2, kTimeSlack);
}

TEST(MainScreenTrim, CuttingTwoToFiveLeavesSevenSecondsAndKeepsTheColourEdit)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(testsupport::clockClip(10)));
    // Red raised before the trim.
    auto *rgb = dynamic_cast<SliderColorTool *>(host.open(MainItemTag::kRgb));
    ASSERT_NE(rgb, nullptr);
    auto *redPage = qobject_cast<SlidePanel *>(rgb->dp.value(0));
    ASSERT_NE(redPage, nullptr);
    ASSERT_TRUE(dragSlider(redPage->slider(), 0.8f));
    host.apply();
    const ColorParam record = host.screen->cp();
    ASSERT_GT(record.rm, 0);

    ASSERT_NO_FATAL_FAILURE(trimOnScreen(host, 2, 5, 1));
    ASSERT_EQ(host.screen->cmd()->cmdlist.size(), 2u);
    EXPECT_EQ(host.screen->cmd()->cmdlist.back()->cmdtype, EditCmd::kTrim);
    EXPECT_NEAR(workingSeconds(host), 7, kTimeSlack);
    EXPECT_EQ(host.screen->cp(), record);
    EXPECT_GT(host.screen->frameFilterCount(), 0u);
    EXPECT_NEAR(exportedSeconds(host), 7, kTimeSlack);
    // Second 2 of the result is the source's second 5, with its red raised.
    const QImage frame = host.exportedFrame(2.1);
    ASSERT_FALSE(frame.isNull());
    const QRgb centre = frame.pixel(frame.width() / 2, frame.height() / 2);
    EXPECT_GT(qRed(centre) - qBlue(centre), 20) << "the red edit is gone";
    EXPECT_NEAR(blueClockTime(frame), 5.1, kTimeSlack);

    // Undoing the trim gives back ten seconds and keeps the colour edit.
    ASSERT_TRUE(userinput::tap(host.screen->undobtn()));
    EXPECT_NEAR(workingSeconds(host), 10, kTimeSlack);
    EXPECT_EQ(host.screen->cp(), record);
    EXPECT_NEAR(exportedSeconds(host), 10, kTimeSlack);
}

} // namespace
