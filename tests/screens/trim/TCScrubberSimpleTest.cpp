/*
 * Exercises the 44-point trim bar in a 320-point-wide window. It covers the count, width and x of
 * the thumbnails, how pos() spreads the clip over the bar, how each drag moves a handle or the
 * band and is reported, and how keep and cut mode frame the range. It also covers what a too-short
 * clip, a sound-only clip and an early stop leave behind. Each test opens a clip through the
 * TrimBar fixture, whose Recorder is the bar's delegate and turns every report into a Reported
 * entry that the tests read back.
 */
#include "screens/trim/TCScrubberSimple.h"
#include "tests/ClipFixtures.h"
#include "tests/UserInput.h"
#include "tests/screens/trim/TrimFixtures.h"

#include <gtest/gtest.h>

namespace {

// One delegate call. For a handle, time is where it ended and end stays -1; for the band, time is
// the range's start and end is its end.
struct Reported {
    float time = -1;
    int which = 0; // 1, 2, 3 for a handle; 4 for the band
    float end = -1;
};

class Recorder : public ScSimpleDelegate {
public:
    void ontm_ind(float time, int which) override { reports.push_back({time, which, -1}); }
    // The band's two times are stored as time and end, under the band's number 4.
    void ontm2_tm2(float start, float end) override { reports.push_back({start, 4, end}); }
    std::vector<Reported> reports;
};

// A 320 x 44 trim bar shown in a window, as the trim screen of a 320-point phone has it.
class TrimBar : public ::testing::Test {
protected:
    // The bar gets its frame and delegate before setupWithAV loads the clip; the numbers the tests
    // expect, such as seven thumbnails, are those of a 320 x 44 frame.
    void open(const QString &clip)
    {
        host.resize(320, 100);
        bar = new TCScrubberSimple(&host);
        bar->setGeometry(0, 20, 320, 44);
        bar->delegate = &recorder;
        host.show();
        bar->setupWithAV(media::Asset::fromFile(clip));
    }

    QWidget host;
    TCScrubberSimple *bar = nullptr;
    Recorder recorder;
};

// A null view gives an empty rectangle, so a missing range view fails the comparison instead of
// crashing the test.
QRect frameOf(const QWidget *view)
{
    return view ? view->geometry() : QRect();
}

} // namespace

TEST_F(TrimBar, A320By44BarHoldsSevenThumbnails42WideOverTheWholeClip)
{
    open(testsupport::barsWithTone());
    // Seven slots over the 300-point track give 300 / 7 = 42.86 points each, which W holds as 42.
    EXPECT_EQ(bar->N, 7);
    EXPECT_EQ(bar->W, 42);
    EXPECT_EQ(bar->H, 44);
    EXPECT_NEAR(bar->duration, 10, 0.05);
    // pos() maps a time to x with 10 points of margin and then 300 points for the clip, so time 0
    // is at 10 and the clip's end is at 310.
    EXPECT_DOUBLE_EQ(bar->pos(0), 10);
    EXPECT_NEAR(bar->pos(bar->duration), 310, 1e-3);
    // The whole clip is the range at first; the play handle is 19 wide on a 44-point bar.
    const TrimRangeViews &range = bar->rangeViews();
    ASSERT_TRUE(range.exists());
    // The start handle's 11-point view ends one point past pos(0) = 10, and the end handle starts
    // at pos(duration) = 310.
    EXPECT_EQ(frameOf(range.lv), QRect(0, 0, 11, 44));
    EXPECT_EQ(frameOf(range.rv), QRect(310, 0, 11, 44));
    EXPECT_EQ(range.cv->width(), 19);

    // The thumbnails come from a job, so the children are only counted once it has ended and its
    // last pictures have been delivered.
    ASSERT_TRUE(trimtest::thumbnailsDone(*bar));
    std::vector<int> xs;
    for (QObject *child : bar->children()) {
        auto *view = qobject_cast<ui::ImageView *>(child);
        // The range's own views are skipped so that only thumbnails are counted.
        if (!view || view == range.lv || view == range.rv || view == range.cv || view == range.lb
            || view == range.rb || view == range.cb)
            continue;
        // Thumbnails are one point wider than W: the last, at qRound(10 + 300 * 6 / 7) = 267,
        // reaches 310, the end of the track.
        EXPECT_EQ(view->size(), QSize(43, 44));
        EXPECT_FALSE(view->image().isNull());
        xs.push_back(view->x());
        // Placed under the range's views.
        EXPECT_LT(bar->children().indexOf(view), bar->children().indexOf(range.rb.data()));
    }
    // Child order need not follow x, so the positions are sorted before they are compared with the
    // slots.
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(xs[i], qRound(10 + 300.0 * i / 7)) << i;
}

TEST_F(TrimBar, DragsMoveTheirHandlesWithinTheClipAndReportWhenLetGo)
{
    open(testsupport::barsWithTone());
    // 300 points stand for the clip's length: 30 points are one second of a 10-second clip.
    const float second = bar->duration / 10;
    // Each case starts from the range 2-8 s and play at 5 s, where pos gives x 70, 250 and 160.
    // grabX picks the part under the finger: 65 is on the start handle (60 to 71), 35 on the band
    // left of it, 110 on the band inside the range, 255 on the end handle and 290 right of it.
    struct Case {
        const char *name;
        int grabX; // where the finger goes down, with the range at 2-8 s and the play at 5 s
        int dx;
        float st, et, playt; // in tenths of the clip afterwards
        int which;
    } cases[] = {
        {"start handle", 65, 30, 3, 8, 5, 1},
        {"band before the start", 35, 30, 3, 8, 5, 1},
        {"start handle past the end stops there", 65, 300, 8, 8, 5, 1},
        {"start handle past the clip's start", 65, -120, 0, 8, 5, 1},
        {"end handle", 255, -60, 2, 6, 5, 3},
        {"band after the end", 290, -30, 2, 7, 5, 3},
        {"end handle past the start stops there", 255, -300, 2, 2, 5, 3},
        {"end handle past the clip's end", 255, 120, 2, 10, 5, 3},
        {"play handle", 160, 60, 2, 8, 7, 2},
        {"play handle past the end", 160, 200, 2, 8, 10, 2},
        {"play handle past the start", 160, -200, 2, 8, 0, 2},
        {"band over the range", 110, 30, 3, 9, 5, 4},
        {"band against the right edge narrows", 110, 90, 5, 10, 5, 4},
        {"band against the left edge narrows", 110, -90, 0, 5, 5, 4},
        {"band far past the right edge", 110, 600, 10, 10, 5, 4},
        {"band far past the left edge", 110, -600, 0, 0, 5, 4},
    };
    // The range, play time and reports are reset each time, so every case starts from the same
    // state and sees only its own report.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bar->setTimes_endtm(2 * second, 8 * second);
        bar->setPlayTime(5 * second);
        recorder.reports.clear();
        // y 22 is halfway down the 44-point bar.
        ASSERT_TRUE(userinput::drag(bar, {c.grabX, 22}, {c.grabX + c.dx, 22}));
        // Dragging the band past an edge clamps each end on its own, so the range narrows: from
        // 2-8 s, +90 points (3 s) gives 5-10, not 4-10.
        EXPECT_NEAR(bar->st, c.st * second, 1e-3);
        EXPECT_NEAR(bar->et, c.et * second, 1e-3);
        EXPECT_NEAR(bar->playt, c.playt * second, 1e-3);
        ASSERT_EQ(recorder.reports.size(), 1u);
        const Reported &r = recorder.reports.front();
        EXPECT_EQ(r.which, c.which);
        if (c.which == 4) {
            EXPECT_NEAR(r.time, c.st * second, 1e-3);
            EXPECT_NEAR(r.end, c.et * second, 1e-3);
        } else {
            // For a handle report, the expected time is that of the handle moved: start for 1,
            // play for 2, end for 3.
            const float moved = c.which == 1 ? c.st : c.which == 2 ? c.playt : c.et;
            EXPECT_NEAR(r.time, moved * second, 1e-3);
        }
        // The views follow: the start handle stands just left of pos(st).
        EXPECT_NEAR(bar->rangeViews().lv->x(), bar->pos(bar->st) - 10, 1);
        EXPECT_NEAR(bar->rangeViews().rv->x(), bar->pos(bar->et), 1);
    }
}

TEST_F(TrimBar, KeepFramesTheRangeAndCutFramesTheRest)
{
    open(testsupport::barsWithTone());
    // At about 30 points a second, 2 s and 5 s fall near x 70 and 160. The keep frame then spans
    // 65 to 165, five points past each end; the left cut part spans 10 to 70 and the right one 160
    // to 310.
    bar->setTimes_endtm(2, 5);
    const TrimRangeViews &range = bar->rangeViews();
    EXPECT_EQ(range.cb->borderWidth(), 3);
    EXPECT_EQ(range.cb->borderColor(), bar->sccolor);
    EXPECT_EQ(range.lb->borderWidth(), 0);
    EXPECT_EQ(range.rb->borderWidth(), 0);
    EXPECT_EQ(
        frameOf(range.cb), QRectF(bar->pos(2) - 5, 0, bar->pos(5) - bar->pos(2) + 10, 44).toRect());
    EXPECT_EQ(frameOf(range.lb), QRectF(10, 0, bar->pos(2) - 10, 44).toRect());
    EXPECT_EQ(frameOf(range.rb), QRectF(bar->pos(5), 0, 310 - bar->pos(5), 44).toRect());
    // Mode 1 moves the 3-point border from the kept middle to the two cut sides.
    bar->setMode(1);
    EXPECT_EQ(range.cb->borderWidth(), 0);
    EXPECT_EQ(range.lb->borderWidth(), 3);
    EXPECT_EQ(range.rb->borderWidth(), 3);
    EXPECT_EQ(range.lb->borderColor(), bar->sccolor);
}

TEST_F(TrimBar, AClipShorterThanASecondGetsNoHandles)
{
    struct Case {
        double seconds;
        float duration; // the bar's, at least 0.1
    } cases[] = {{0.5, 0.5f}, {0.05, 0.1f}};
    // A normal clip is opened first, so reloading a too-short one has handles and thumbnails to
    // remove.
    open(testsupport::barsWithTone());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        auto clip = media::Asset::fromFile(trimtest::videoOfSeconds(c.seconds));
        bar->setupWithAV(clip);
        // A 0.05 s clip still gives the bar a duration of 0.1, while et keeps the clip's own
        // length.
        EXPECT_NEAR(bar->duration, c.duration, 0.02);
        EXPECT_EQ(bar->st, 0);
        EXPECT_NEAR(bar->et, c.seconds, 0.02);
        EXPECT_FALSE(bar->rangeViews().exists());
        EXPECT_TRUE(bar->findChildren<QWidget *>().isEmpty());
        // Setting a range still clamps to the clip.
        bar->setTimes_endtm(-1, 9);
        EXPECT_EQ(bar->st, 0);
        EXPECT_NEAR(bar->et, c.duration, 1e-4);
    }
}

TEST_F(TrimBar, SoundWithoutPicturesShowsItsWaveformDrawnAtTwiceTheSize)
{
    open(testsupport::toneOnly());
    ui::ImageView *wave = bar->waveformView();
    ASSERT_NE(wave, nullptr);
    // The waveform covers the 300-point track from x 10; its picture is about twice that size, 600
    // x 88, for a 44-point-high view.
    EXPECT_EQ(wave->geometry(), QRect(10, 0, 300, 44));
    // About a column a pixel: whole columns of a whole number of frames can add one or two.
    EXPECT_GE(wave->image().width(), 600);
    EXPECT_LE(wave->image().width(), 603);
    EXPECT_EQ(wave->image().height(), 88);
    EXPECT_EQ(bar->jobsRunning(), 0) << "no thumbnails are made of a sound";
    // A higher child index is drawn later, so the start handle sits on top of the waveform.
    EXPECT_GT(bar->children().indexOf(bar->rangeViews().lv.data()), bar->children().indexOf(wave));
}

TEST_F(TrimBar, StopEndsTheThumbnailJobEarly)
{
    // A 300 s clip makes the job long enough that stop() comes while it still runs.
    open(trimtest::videoOfSeconds(300));
    bar->stop();
    EXPECT_EQ(bar->bstop(), 1);
    ASSERT_TRUE(trimtest::thumbnailsDone(*bar));
    // Fewer than 7 + 6 image views means that, besides the range's views, not every thumbnail was
    // placed.
    EXPECT_LT(bar->findChildren<ui::ImageView *>().size(), size_t(7 + 6));
}
