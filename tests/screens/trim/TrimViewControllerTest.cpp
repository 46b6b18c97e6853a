/*
 * Drives the trim screen end to end through TrimScreenHost. It covers the range the screen opens
 * with and how it clamps presets, the time and length texts in keep and cut mode, and what Apply
 * and Cancel report and let go of. It also covers the Start here and End here buttons, how the
 * trim bar, filmstrip and player follow one another, playback to the end and a song the screen
 * refuses. minute() and presets() supply the clip and the configure step. barButton, barPoint and
 * dragPlayHandle turn bar items and times into places to tap or drag, and Closing watches what a
 * closing screen must release.
 */
#include "editor/SLVideoView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageSegmentedControl.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhoneWindow.h"
#include "screens/trim/TCScrubber.h"
#include "screens/trim/TCScrubberSimple.h"
#include "screens/trim/TrimRules.h"
#include "tests/ClipFixtures.h"
#include "tests/DamagedClips.h"
#include "tests/UserInput.h"
#include "tests/screens/trim/TrimFixtures.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

using trimtest::TrimScreenHost;

namespace {

// A 60-second test clip, rendered at 10 frames a second.
std::shared_ptr<media::Asset> minute()
{
    return media::Asset::fromFile(trimtest::videoOfSeconds(60));
}

std::function<void(TrimViewController &)> presets(float st, float et)
{
    // st and et are captured by value, so the returned step outlives the call that made it.
    return [st, et](TrimViewController &screen) {
        screen.st = st;
        screen.et = et;
    };
}

QAbstractButton *barButton(TrimScreenHost &host, ui::BarButtonItem *item)
{
    // The navigation bar's own button for an item, so a tap goes through the widget a user would
    // press.
    return host.navigation()->navigationBar()->buttonFor(item);
}

// The point of the trim bar (in its own coordinates) that shows time t.
QPoint barPoint(TCScrubberSimple *bar, float t)
{
    // The x is rounded to whole points, so a drag can land up to half a point away from the exact
    // time.
    return {qRound(bar->pos(t)), bar->height() / 2};
}

// Drags the bar's play-position handle from where it is to time t.
void dragPlayHandle(TCScrubberSimple *bar, float t)
{
    // The drag starts at pos(playt), where the play handle is, so it grabs that handle rather than
    // the band.
    userinput::drag(bar, barPoint(bar, bar->playt), barPoint(bar, t));
}

// What a closing screen must let go of. The screen and its controls may be deleted by the
// time a tap on Apply or Cancel returns, so they are watched, never dereferenced when gone.
struct Closing {
    // Pointers are taken while the screen is whole; each is a QPointer, so it turns null once its
    // object is deleted.
    explicit Closing(TrimViewController *screen)
        : screen(screen)
        , player(screen->vview())
        , bar(screen->sc())
        , strip(screen->rub())
    {
    }
    // The player is let go, and both thumbnail jobs were told to stop while their controls
    // lasted.
    void expectStopped() const
    {
        // The player may outlast the tap, so the event loop runs until it is gone.
        EXPECT_TRUE(testsupport::runEventsUntil([this] { return player.isNull(); }));
        // A screen that still exists must no longer hold a player.
        if (screen) {
            EXPECT_EQ(screen->vview(), nullptr);
        }
        // Controls already deleted are skipped; any still alive must have had stop() called, which
        // bstop() reads as 1.
        if (bar) {
            EXPECT_EQ(bar->bstop(), 1);
        }
        if (strip) {
            EXPECT_EQ(strip->bstop(), 1);
        }
    }
    QPointer<TrimViewController> screen;
    QPointer<SLVideoView> player;
    QPointer<TCScrubberSimple> bar;
    QPointer<TCScrubber> strip;
};

} // namespace

TEST(TrimScreen, AMinuteOpensAtTwelveToFortyEightAndCountsWhatKeepAndCutLeave)
{
    TrimScreenHost host(minute());
    TrimViewController *screen = host.screen();
    ASSERT_NE(screen, nullptr);
    // A 60 s clip opens with the range at 12-48 s, a fifth of the clip in from each end, and with
    // the play time at 0.
    EXPECT_EQ(screen->duration, 60);
    EXPECT_EQ(screen->textl()->text(), QStringLiteral("00:12.0"));
    EXPECT_EQ(screen->textr()->text(), QStringLiteral("00:48.0"));
    EXPECT_EQ(screen->textc()->text(), QStringLiteral("00:00.0"));
    // Keep mode counts the kept range: 48 - 12 = 36 s.
    EXPECT_EQ(screen->textk()->text(), QStringLiteral("< 36.0 s >"));
    EXPECT_FLOAT_EQ(screen->rub()->getStartTime(), 12);
    EXPECT_FLOAT_EQ(screen->rub()->getEndTime(), 48);

    ui::ImageSegmentedControl *seg = screen->seg();
    // A tap on the right half of the control picks segment 1, the cut mode, which the screen
    // passes on to both scrubbers.
    ASSERT_TRUE(userinput::tap(seg, {seg->width() * 3 / 4, seg->height() / 2}));
    EXPECT_EQ(screen->mode, 1);
    EXPECT_EQ(screen->sc()->mode, 1);
    EXPECT_EQ(screen->rub()->mode, 1);
    // Cut mode counts what is left after cutting the range: 60 - 36 = 24 s.
    EXPECT_EQ(screen->textk()->text(), QStringLiteral("< 24.0 s >"));
    ASSERT_TRUE(userinput::tap(seg, {seg->width() / 4, seg->height() / 2}));
    EXPECT_EQ(screen->mode, 0);
    EXPECT_EQ(screen->rub()->mode, 0);
    EXPECT_EQ(screen->textk()->text(), QStringLiteral("< 36.0 s >"));
}

TEST(TrimScreen, PresetsAreKeptInsideTheClip)
{
    struct Case {
        float st, et; // presets
        float start, end; // what the screen opens with
    } cases[] = {
        {0, 90, 0, 60}, // the dubbing screens pass a video's length
        {5, 30, 5, 30},
        {-4, 30, 0, 30},
        {70, 50, 0, 50},
        {20, 0, 20, 20},
    };
    // Each row opens a fresh screen. A start past the 60 s clip falls back to 0 (70-50 opens as
    // 0-50), and an end before the start is raised to it (20-0 opens as 20-20). Both scrubbers
    // always open with the same range.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.st << " to " << c.et);
        TrimScreenHost host(minute(), presets(c.st, c.et));
        TrimViewController *screen = host.screen();
        EXPECT_FLOAT_EQ(screen->sc()->getStartTime(), c.start);
        EXPECT_FLOAT_EQ(screen->sc()->getEndTime(), c.end);
        EXPECT_FLOAT_EQ(screen->rub()->getStartTime(), c.start);
        EXPECT_FLOAT_EQ(screen->rub()->getEndTime(), c.end);
    }
}

TEST(TrimScreen, TimesPastAnHourDropTheHour)
{
    TrimScreenHost host(
        media::Asset::fromFile(trimtest::videoOfSeconds(3726)), presets(3725.5f, 3726));
    // 3725.5 s is 1 h 2 min 5.5 s, and the hour is dropped.
    EXPECT_EQ(host.screen()->textl()->text(), QStringLiteral("02:05.5"));
    EXPECT_EQ(host.screen()->textr()->text(), QStringLiteral("02:06.0"));
}

TEST(TrimScreen, ApplyReportsTheRangeOnceWidenedToATenthAndCloses)
{
    struct Case {
        float st, et;
        bool cut;
        float reportedStart, reportedEnd;
    } cases[] = {
        {10.0f, 10.05f, false, 9.95f, 10.05f},
        {0.05f, 0.08f, false, 0.05f, 0.15f},
        {2, 5, true, 2, 5},
    };
    // Rows shorter than 0.1 s are reported 0.1 wide: 10.0-10.05 by moving the start back to 9.95,
    // and 0.05-0.08 by moving the end on to 0.15. The 2-5 row in cut mode is reported as set.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.st << " to " << c.et);
        TrimScreenHost host(minute(), presets(c.st, c.et));
        TrimViewController *screen = host.screen();
        if (c.cut)
            userinput::tap(screen->seg(), {screen->seg()->width() * 3 / 4, 12});
        // Made before the tap, because the screen and its controls may be gone once the tap
        // returns.
        const Closing closing(screen);
        // Also a QPointer, because the button may be deleted along with the navigation bar.
        const QPointer<QAbstractButton> apply = barButton(host, screen->applyItem());
        ASSERT_TRUE(userinput::tap(apply));
        ASSERT_EQ(host.reports().size(), 1u);
        const trimtest::Report &r = host.reports().front();
        // Apply reports with index 10 and the screen as sender; st, et and mode are the screen's
        // properties, read when it reported.
        EXPECT_EQ(r.index, 10);
        EXPECT_EQ(r.sender, screen);
        EXPECT_NEAR(r.st, c.reportedStart, 1e-4);
        EXPECT_NEAR(r.et, c.reportedEnd, 1e-4);
        EXPECT_EQ(r.mode, c.cut ? 1 : 0);
        closing.expectStopped();
        // A second tap while the screen slides away reports nothing more.
        if (apply && userinput::reachable(apply))
            userinput::tap(apply);
        EXPECT_EQ(host.reports().size(), 1u);
        EXPECT_TRUE(host.dismissed());
    }
}

TEST(TrimScreen, CancelReportsNothingAndStopsThePlayerAndTheJobs)
{
    TrimScreenHost host(minute());
    TrimViewController *screen = host.screen();
    const Closing closing(screen);
    ASSERT_TRUE(userinput::tap(barButton(host, screen->cancelItem())));
    closing.expectStopped();
    EXPECT_TRUE(host.dismissed());
    // Cancel sends no report.
    EXPECT_TRUE(host.reports().empty());
}

TEST(TrimScreen, StartAndEndHereTakeThePlayPosition)
{
    TrimScreenHost host(minute());
    TrimViewController *screen = host.screen();
    TCScrubberSimple *bar = screen->sc();
    const QColor pink = ui::palette::pink();
    const QColor grey = ui::palette::grey(1.0 / 3);
    // The play position (0) lies before the start: only "Start here" can take it.
    EXPECT_FALSE(screen->btnr()->isEnabled());
    EXPECT_EQ(screen->btnr()->backgroundColor(), grey);
    EXPECT_TRUE(screen->btnl()->isEnabled());
    EXPECT_EQ(screen->btnl()->backgroundColor(), pink);

    // Moves the play position to 30 s, past the start at 12 and before the end at 48. The 0.2 s
    // tolerance allows for whole-point drags, about 0.17 s each when the bar is 375 points wide.
    dragPlayHandle(bar, 30);
    EXPECT_NEAR(bar->playt, 30, 0.2);
    EXPECT_EQ(screen->textc()->text(), trimrules::timeText(bar->playt));
    // The filmstrip follows the play time by scrolling, so the test waits until its centre time
    // matches before tapping.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return std::abs(screen->rub()->curTime() - bar->playt) < 0.01; }));
    // End here takes the play time as the new end for both scrubbers and for the right label.
    ASSERT_TRUE(userinput::tap(screen->btnr()));
    EXPECT_FLOAT_EQ(bar->getEndTime(), bar->playt);
    EXPECT_FLOAT_EQ(screen->rub()->getEndTime(), bar->playt);
    EXPECT_EQ(screen->textr()->text(), screen->textc()->text());
    // With the play position at the end, "Start here" is disabled and "End here" is not.
    EXPECT_FALSE(screen->btnl()->isEnabled());
    EXPECT_EQ(screen->btnl()->backgroundColor(), grey);
    EXPECT_TRUE(screen->btnr()->isEnabled());

    // Moves the play position back to 6 s, before the start at 12, where Start here can take it.
    dragPlayHandle(bar, 6);
    ASSERT_TRUE(userinput::tap(screen->btnl()));
    EXPECT_FLOAT_EQ(bar->getStartTime(), bar->playt);
    EXPECT_FLOAT_EQ(screen->rub()->getStartTime(), bar->playt);
    // With the play position at the start, "End here" is disabled and dark grey.
    EXPECT_FALSE(screen->btnr()->isEnabled());
    EXPECT_EQ(screen->btnr()->backgroundColor(), grey);
    EXPECT_TRUE(screen->btnl()->isEnabled());
    EXPECT_EQ(screen->btnl()->backgroundColor(), pink);
    EXPECT_EQ(screen->textl()->text(), screen->textc()->text());
}

TEST(TrimScreen, TheBarsDragsMoveTheFilmstripAndTheFilmstripsDragsMoveTheBar)
{
    TrimScreenHost host(minute());
    TrimViewController *screen = host.screen();
    TCScrubberSimple *bar = screen->sc();
    TCScrubber *strip = screen->rub();

    // The start handle from 12 s to about 24 s.
    const QPoint startHandle = barPoint(bar, 12) - QPoint(5, 0);
    ASSERT_TRUE(userinput::drag(bar, startHandle, startHandle + QPoint(71, 0)));
    EXPECT_NEAR(bar->getStartTime(), 24, 0.1);
    EXPECT_FLOAT_EQ(strip->getStartTime(), bar->getStartTime());
    EXPECT_EQ(screen->textl()->text(), trimrules::timeText(bar->getStartTime()));

    // The band, later by about 6 s.
    const QPoint band = barPoint(bar, 36);
    ASSERT_TRUE(userinput::drag(bar, band, band + QPoint(35, 0)));
    EXPECT_NEAR(bar->getStartTime(), 30, 0.2);
    EXPECT_NEAR(bar->getEndTime(), 54, 0.2);
    EXPECT_FLOAT_EQ(strip->getStartTime(), bar->getStartTime());
    EXPECT_FLOAT_EQ(strip->getEndTime(), bar->getEndTime());

    // A slow drag of the filmstrip: its centre time becomes the play position everywhere.
    QWidget *window = host.window();
    // dragWindow takes window points, so the strip's centre is mapped into the window; the touch
    // then reaches the strip through the range views, which take no touches.
    const QPoint from = strip->mapTo(window, QPoint(strip->width() / 2, strip->height() / 2));
    userinput::dragWindow(window, from, from - QPoint(150, 0), 100, 5);
    ASSERT_GT(strip->curTime(), 0);
    // The strip's centre time becomes the bar's play time.
    EXPECT_FLOAT_EQ(bar->playt, strip->curTime());
    EXPECT_EQ(screen->textc()->text(), trimrules::timeText(strip->curTime()));
    SLVideoView *player = screen->vview();
    // The player catches up with the seek after a while; 0.15 s allows about a frame of the 10 fps
    // clip.
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] {
            return std::abs(player->player()->currentTime().seconds() - strip->curTime()) < 0.15;
        },
        testsupport::kFrameWaitMs));
    // Scrubbing seeks without starting playback.
    EXPECT_FALSE(player->isPlaying());
}

TEST(TrimScreen, PlayingMovesBothPlayPositionsAndTheEndRewindsThem)
{
    // A 3 s clip, so playback reaches its end within the waits.
    TrimScreenHost host(media::Asset::fromFile(trimtest::videoOfSeconds(3)));
    TrimViewController *screen = host.screen();
    ASSERT_TRUE(userinput::tap(screen->playButton()));
    SLVideoView *player = screen->vview();
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return screen->sc()->playt > 0.5f; }, testsupport::kFrameWaitMs));
    EXPECT_GT(screen->rub()->curTime(), 0.2f);
    EXPECT_NE(screen->textc()->text(), QStringLiteral("00:00.0"));

    // Playback stops by itself at the end, and both play positions and the centre label return to
    // 0.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return !player->isPlaying(); }, testsupport::kFrameWaitMs));
    EXPECT_EQ(screen->sc()->playt, 0);
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return screen->rub()->curTime() == 0; }));
    EXPECT_EQ(screen->textc()->text(), QStringLiteral("00:00.0"));
}

// A song whose sound stops before its stated end is not drawn as silence after the stop: the
// screen says that the song cannot be used, and why, and Apply takes nothing.
TEST(TrimScreen, ASongWhoseSoundStopsEarlyIsRefusedWithTheReason)
{
    TrimScreenHost host(media::Asset::fromFile(testsupport::songChunkPastEnd()));
    TrimViewController *screen = host.screen();
    ui::AlertView *alert = nullptr;
    // Only a visible alert counts; the poll runs until one shows.
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        for (ui::AlertView *shown : host.window()->findChildren<ui::AlertView *>()) {
            if (shown->isVisible())
                alert = shown;
        }
        return alert != nullptr;
    }));
    EXPECT_TRUE(alert->message().contains("cannot be used")) << alert->message().toStdString();
    EXPECT_TRUE(alert->message().contains("stops at 5.9")) << alert->message().toStdString();
    // The refused song gets no waveform in either scrubber.
    EXPECT_EQ(screen->sc()->waveformView(), nullptr);
    EXPECT_EQ(screen->rub()->waveformView(), nullptr);
    ASSERT_TRUE(userinput::tap(alert->button(0)));
    ASSERT_TRUE(userinput::tap(barButton(host, screen->applyItem())));
    // The event loop runs for 100 ms so any report from the Apply tap would have time to arrive.
    testsupport::runEventsFor(100);
    EXPECT_TRUE(host.reports().empty());
}
