/*
 * Exercises the filmstrip, a scrolling strip whose content holds one H-wide slot per thumbnail,
 * with half a screen of padding on each side. That padding lets time 0 and the clip's end each be
 * scrolled under the screen's centre. The Filmstrip fixture builds an 84-point strip as wide as
 * the current device's screen. thumbnails() picks the thumbnail views out of the content view by
 * leaving out the range's views and the waveform. The tests cover slot counts and times, the
 * range's clamping and mode look, scrolling by play time and by drag, sound-only and empty strips,
 * and jobs that outlive their clip or their strip.
 */
#include "screens/trim/TCScrubber.h"
#include "platform/ui/Device.h"
#include "tests/ClipFixtures.h"
#include "tests/UserInput.h"
#include "tests/screens/trim/TrimFixtures.h"

#include <gtest/gtest.h>

namespace {

// Half the current device's width; every x these tests expect is offset by it.
double halfScreen()
{
    return ui::Device::current().bounds.width / 2;
}

// An 84-point filmstrip across a phone's screen, shown in a window.
class Filmstrip : public ::testing::Test {
protected:
    Filmstrip()
    {
        // The host and the strip are as wide as the screen, so the strip's centre is the screen's
        // centre.
        host.resize(int(2 * halfScreen()), 200);
        strip = new TCScrubber(&host);
        strip->setGeometry(0, 50, host.width(), 84);
        host.show();
    }

    std::vector<ui::ImageView *> thumbnails() const
    {
        std::vector<ui::ImageView *> found;
        const TrimRangeViews &range = strip->rangeViews();
        // Thumbnails and range views are children of the scrolled content view, not of the strip
        // itself.
        for (QObject *child : strip->contentView()->children()) {
            auto *view = qobject_cast<ui::ImageView *>(child);
            if (view && view != range.lv && view != range.rv && view != range.lb && view != range.rb
                && view != range.cb && view != strip->waveformView())
                found.push_back(view);
        }
        return found;
    }

    QWidget host;
    TCScrubber *strip = nullptr;
};

} // namespace

TEST_F(Filmstrip, ThumbnailCountStepAndWidthFollowTheClip)
{
    struct Case {
        double seconds;
        int count;
        float step;
    } cases[] = {{10.5, 10, 1.05f}, {12, 12, 1}, {300, 200, 1.5f}};
    // Each row gives the slot count and the step between slot times, where step = duration /
    // count: 10.5 s gives 10 slots 1.05 s apart, and 300 s gives 200 slots 1.5 s apart.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        strip->setupWithAV(media::Asset::fromFile(trimtest::videoOfSeconds(c.seconds)));
        EXPECT_EQ(strip->N, c.count);
        EXPECT_EQ(strip->H, 84);
        ASSERT_EQ(strip->thumbnailTimes().size(), size_t(c.count));
        for (int i = 0; i < c.count; ++i)
            ASSERT_NEAR(strip->thumbnailTimes()[i], c.step * i, 1e-3) << i;
        // The content is N slots plus a whole screen of padding, half before and half after: 12
        // slots on a 375-point screen make 1008 + 375 = 1383 points.
        EXPECT_DOUBLE_EQ(strip->contentSize().width(), 84.0 * c.count + 2 * halfScreen());
        // Time 0 sits under the centre of the unscrolled strip; the clip's end N x H further.
        EXPECT_DOUBLE_EQ(strip->pos(0), halfScreen());
        EXPECT_NEAR(strip->pos(strip->duration), 84.0 * c.count + halfScreen(), 1e-3);
        EXPECT_NEAR(strip->rangeViews().rv->x(), strip->pos(strip->duration), 1);
        // Stopping the job here keeps it from running on while the next case loads.
        strip->stop();
    }
}

TEST_F(Filmstrip, ThumbnailsFillTheirSlotsBeneathTheRange)
{
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    ASSERT_TRUE(trimtest::thumbnailsDone(*strip));
    auto views = thumbnails();
    ASSERT_EQ(views.size(), 10u);
    std::vector<int> xs;
    const int lowestRangeView
        = strip->contentView()->children().indexOf(strip->rangeViews().rb.data());
    for (auto *view : views) {
        // Each view is one point wider than the 84-point step it sits in, and its picture is at
        // most 168, twice the strip's height.
        EXPECT_EQ(view->size(), QSize(85, 84));
        EXPECT_LE(std::max(view->image().width(), view->image().height()), 168);
        // An index below that of the range's lowest view puts each thumbnail beneath the range.
        EXPECT_LT(strip->contentView()->children().indexOf(view), lowestRangeView);
        xs.push_back(view->x());
    }
    std::sort(xs.begin(), xs.end());
    // The ten slots of the 10 s clip start at the strip's centre and follow every 84 points.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(xs[k], int(halfScreen()) + 84 * k) << k;
}

TEST_F(Filmstrip, TheRangeIsClampedToTheClipAndShownInTheModesLook)
{
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    const float d = strip->duration;
    struct Case {
        const char *name;
        std::function<void()> set;
        float st, et;
    } cases[] = {
        {"both inside", [&] { strip->setTimes_endtm(2, 5); }, 2, 5},
        {"start before 0", [&] { strip->setStartTime(-1); }, 0, 5},
        {"start past the end", [&] { strip->setStartTime(7); }, 5, 5},
        {"end past the clip", [&] { strip->setEndTime(40); }, 5, d},
        {"end before the start", [&] { strip->setEndTime(1); }, 5, 5},
        {"both outside", [&] { strip->setTimes_endtm(-3, 40); }, 0, d},
        {"start after end", [&] { strip->setTimes_endtm(8, 3); }, 3, 3},
    };
    // The cases run in order on one strip without a reset, so each starts from the range the
    // previous one left. After 2-5, a start of 7 is held at the end, 5; once the end is at d, an
    // end of 1 is held at the start, 5.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_FLOAT_EQ(strip->getStartTime(), c.st);
        EXPECT_FLOAT_EQ(strip->getEndTime(), c.et);
        EXPECT_NEAR(strip->rangeViews().lv->x(), strip->pos(c.st) - 10, 1);
        EXPECT_NEAR(strip->rangeViews().rv->x(), strip->pos(c.et), 1);
    }
    // The range is set back to 2-5 s so the mode checks see a range inside the clip.
    strip->setTimes_endtm(2, 5);
    const TrimRangeViews &range = strip->rangeViews();
    EXPECT_EQ(range.cb->borderWidth(), 3);
    EXPECT_EQ(range.lb->borderWidth(), 0);
    strip->setMode(1);
    EXPECT_EQ(range.cb->borderWidth(), 0);
    EXPECT_EQ(range.lb->borderWidth(), 3);
    EXPECT_EQ(range.rb->borderWidth(), 3);
    // The range's views take no touches: a finger on them scrolls the strip.
    EXPECT_TRUE(range.cb->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(range.lv->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(Filmstrip, PlayTimeScrollsItUnderTheCentreAndADragMovesTheCentreTime)
{
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    const float d = strip->duration;
    strip->setPlayTime(d / 2);
    // The 10 s clip spans 10 x 84 = 840 points, so its midpoint lies 420 points in. The offset is
    // polled because the strip reaches it by scrolling.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return std::abs(strip->contentOffset().x() - 420) < 1e-3; }));
    EXPECT_NEAR(strip->curTime(), d / 2, 1e-4);

    // A slow drag, a point every 10 ms (100 points a second, a third of a fling), that starts
    // on the band over the range: two thumbnails' worth, less the few points a touch travels
    // before it counts as a drag.
    const QPoint centre(int(halfScreen()), 42);
    ASSERT_TRUE(userinput::drag(strip, centre, centre - QPoint(168, 0), 168, 10));
    // A slow drag ends without a fling, so the offset checked next is final.
    EXPECT_FALSE(strip->isDecelerating());
    EXPECT_NEAR(strip->contentOffset().x(), 420 + 168, 12);
    // The centre time follows the offset linearly over the 840 points: an offset of 588 reads as
    // 0.7 of the clip.
    EXPECT_NEAR(strip->curTime(), d * strip->contentOffset().x() / 840, 1e-3);
}

TEST_F(Filmstrip, SoundWithoutPicturesShowsAWaveformNTimesHWide)
{
    strip->setupWithAV(media::Asset::fromFile(testsupport::toneOnly()));
    // This tone gets three slots, which the waveform fills alone. Its picture has one column per
    // point at the strip's 84-point height, unlike the bar's double-size picture.
    ASSERT_EQ(strip->N, 3);
    ui::ImageView *wave = strip->waveformView();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->geometry(), QRect(int(halfScreen()), 0, 3 * 84, 84));
    EXPECT_GE(wave->image().width(), 3 * 84);
    EXPECT_LE(wave->image().width(), 3 * 84 + 2);
    EXPECT_EQ(wave->image().height(), 84);
    EXPECT_TRUE(thumbnails().empty());
    EXPECT_EQ(strip->jobsRunning(), 0);
}

TEST_F(Filmstrip, AClipShorterThanASecondLeavesTheStripEmpty)
{
    strip->setupWithAV(media::Asset::fromFile(testsupport::shortClip()));
    EXPECT_FALSE(strip->rangeViews().exists());
    // A clip under a second leaves the content view with no children at all, not even range views.
    EXPECT_TRUE(strip->contentView()->children().isEmpty());
    EXPECT_NEAR(strip->duration, 0.5, 0.05);
    // A file that isn't media reports duration 0 and also gets no range.
    strip->setupWithAV(media::Asset::fromFile(testsupport::notMedia()));
    EXPECT_EQ(strip->duration, 0);
    EXPECT_FALSE(strip->rangeViews().exists());
    // Setting times on an empty strip only stores them.
    strip->setTimes_endtm(1, 2);
    EXPECT_EQ(strip->getEndTime(), 0);
}

TEST_F(Filmstrip, ANewClipKeepsTheOldJobsThumbnailsOutAndNoJobOutlivesTheStrip)
{
    strip->setupWithAV(media::Asset::fromFile(trimtest::videoOfSeconds(300)));
    // The old job has placed some of its thumbnails and goes on making more.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !thumbnails().empty(); }, 30000));
    // The red clip is loaded while the 300 s job still runs. Any old thumbnail that reached the
    // strip would show up as a second view or a picture that isn't red.
    strip->setupWithAV(media::Asset::fromFile(testsupport::solidColour("red")));
    ASSERT_TRUE(trimtest::thumbnailsDone(*strip));
    auto views = thumbnails();
    ASSERT_EQ(views.size(), 1u);
    const QImage image = views.front()->image();
    // A red channel above 200 at the centre pixel shows that the one view is the red clip's.
    EXPECT_GT(image.pixelColor(image.width() / 2, image.height() / 2).red(), 200);

    strip->setupWithAV(media::Asset::fromFile(trimtest::videoOfSeconds(300)));
    QPointer<QWidget> content = strip->contentView();
    // The strip is deleted right after a 300 s job starts; its content view goes with it, which
    // the QPointer shows.
    delete strip;
    strip = nullptr;
    EXPECT_TRUE(content.isNull());
    // Thumbnails already on the main queue find no strip.
    QCoreApplication::sendPostedEvents();
}
