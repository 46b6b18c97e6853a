/*
 * Drives SLVideoView against real clips and checks playback state, the play badge, seeking, volume
 * and rate, end handling, the audio art and the render-item overlays. A Recorder serves as the
 * view's delegate and keeps every report. Each test pumps the event loop with
 * testsupport::runEventsUntil until the awaited report arrives. ViewFixture wires a view and its
 * recorder together and gives the shared wait for readiness. The helpers at the top build
 * multi-track audio compositions and read back the per-track volumes of the current audio mix.
 */
#include "editor/SLVideoView.h"

#include "editor/VideoViewRules.h"
#include "platform/core/Paths.h"
#include "platform/media/FrameDriver.h"
#include "platform/media/MutableComposition.h"
#include "platform/ui/ImageView.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <gtest/gtest.h>

using core::MediaTime;

namespace {

// Records every report; checks each arrives on the main thread.
class Recorder : public SLVideoViewDelegate {
public:
    // Counters for each kind of report. A test compares them before and after an action to tell
    // which reports that action caused.
    int ready = 0, failed = 0, ended = 0, stalled = 0;
    std::vector<double> times;
    std::vector<double> buffered;
    std::vector<int> updates;
    // Stays at -1 until canStartPlaying runs, so a test can tell whether the total time was ever
    // read.
    double totalAtReady = -1;

    void canStartPlaying(SLVideoView *view) override
    {
        check();
        ++ready;
        totalAtReady = view->totalTime();
    }
    void networkNotBest(SLVideoView *) override { ++stalled; }
    void dontPlayer(SLVideoView *) override
    {
        check();
        ++failed;
    }
    void bufferTimeLengh(double b) override { buffered.push_back(b); }
    void currentPlayerTimeLengh(double t) override
    {
        check();
        times.push_back(t);
    }
    void playEnd(SLVideoView *) override
    {
        check();
        ++ended;
    }
    void playUpdate(int playing) override { updates.push_back(playing); }

private:
    // Gtest records a failure whenever one of the checked callbacks arrives on a thread other than
    // the application's main thread.
    static void check()
    {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    }
};

struct ViewFixture {
    std::unique_ptr<SLVideoView> view;
    Recorder recorder;

    // The delegate is set after the view is built. Reports that are delivered through later event
    // processing still reach the recorder.
    explicit ViewFixture(std::shared_ptr<media::Asset> asset)
        : view(SLVideoView::initWithFrame2_contentUrl(core::Rect(0, 0, 160, 120), std::move(asset)))
    {
        view->delegate = &recorder;
    }
    // Returns false, and so fails the ASSERT around it, when the view never reports ready within
    // runEventsUntil's wait.
    bool waitReady()
    {
        return testsupport::runEventsUntil([&] { return recorder.ready > 0; });
    }
};

// A composition holding the audio of the tone clip `tracks` times, each on a track of its own.
std::shared_ptr<media::MutableComposition> audioTracks(int tracks)
{
    // The first audio track of the tone clip is the only source for every track below.
    auto source = media::Asset::fromFile(testsupport::barsWithTone());
    auto audio = source->tracksWithMediaType(media::MediaType::Audio).front();
    auto composition = media::MutableComposition::create();
    // Every copy is inserted at time zero, so all the tracks overlap and cover the same range.
    for (int i = 0; i < tracks; ++i)
        composition->addMutableTrack(media::MediaType::Audio)
            ->insertTimeRange(audio->timeRange(), *audio, MediaTime::zero());
    return composition;
}

// Returns one volume per input parameter of the current item's audio mix, read at time zero and in
// the mix's order. The result is empty when the item has no audio mix.
std::vector<float> volumesOf(SLVideoView &view)
{
    std::vector<float> volumes;
    auto item = view.player()->currentItem();
    auto mix = item->audioMix();
    if (!mix)
        return volumes;
    for (const auto &parameters : mix->inputParameters)
        volumes.push_back(parameters->volumeAt(MediaTime::zero()));
    return volumes;
}

// A finger on the view, shown as a window of its own.
void tap(SLVideoView &view)
{
    // The view is shown first so that the simulated tap lands on a visible widget. The point (80,
    // 60) is the centre of the 160 by 120 fixture frame.
    view.show();
    userinput::tap(&view, QPoint(80, 60));
}

} // namespace

TEST(SLVideoView, StartsPausedWithTheBadgeShownAndReportsReady)
{
    ViewFixture f(media::Asset::fromFile(testsupport::barsWithTone()));
    EXPECT_EQ(f.view->playbackState, SLVideoView::kPaused);
    EXPECT_FALSE(f.view->imagePlay->isHidden());
    EXPECT_EQ(f.view->r, 1.0f);
    EXPECT_EQ(f.view->v, 1.0f);
    ASSERT_TRUE(f.waitReady());
    // The bars-and-tone clip is about ten seconds long. The total time must already be known when
    // readiness is reported.
    EXPECT_NEAR(f.recorder.totalAtReady, 10.0, 0.05);
    EXPECT_EQ(f.recorder.failed, 0);
    ASSERT_FALSE(f.recorder.buffered.empty());
    // The last buffered length equals the whole clip, so the clip is expected to be fully buffered
    // by the time it is ready.
    EXPECT_NEAR(f.recorder.buffered.back(), 10.0, 0.05);
    EXPECT_EQ(f.view->ua, nullptr);
    EXPECT_EQ(
        f.view->layer()->videoGravity(), media::PlayerLayerWidget::VideoGravity::ResizeAspect);
    EXPECT_EQ(f.view->videoModel, media::PlayerLayerWidget::VideoGravity::ResizeAspectFill);
}

TEST(SLVideoView, SeekToThreeSecondsLandsWithinATenth)
{
    ViewFixture f(media::Asset::fromFile(testsupport::barsWithTone()));
    ASSERT_TRUE(f.waitReady());
    f.view->seekToTime(3.0f);
    EXPECT_NEAR(f.view->player()->currentTime().seconds(), 3.0, 0.1);
}

TEST(SLVideoView, TapsPlayAndPauseButDoNothingAfterTheEnd)
{
    ViewFixture f(media::Asset::fromFile(testsupport::shortClip()));
    ASSERT_TRUE(f.waitReady());
    // Reports sent during loading are cleared, so only the updates caused by the taps below are
    // compared.
    f.recorder.updates.clear();
    tap(*f.view);
    EXPECT_EQ(f.view->playbackState, SLVideoView::kPlaying);
    EXPECT_TRUE(f.view->imagePlay->isHidden());
    tap(*f.view);
    EXPECT_EQ(f.view->playbackState, SLVideoView::kPaused);
    // A tap that starts playback reports 1 and a tap that pauses it reports 0.
    EXPECT_EQ(f.recorder.updates, (std::vector<int>{1, 0}));

    tap(*f.view);
    // The third tap starts playback again. It is the third update, and the short clip then runs to
    // its end.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return f.recorder.ended > 0; }));
    EXPECT_EQ(f.view->playbackState, SLVideoView::kEnded);
    EXPECT_TRUE(f.view->imagePlay->isHidden()); // the end leaves the badge alone
    tap(*f.view);
    EXPECT_EQ(f.view->playbackState, SLVideoView::kEnded);
    // The tap after the end changes neither the state nor the update count, so the count stays at
    // the three taps made before the end.
    EXPECT_EQ(f.recorder.updates.size(), 3u);

    // repeatPlaying is what leaves the ended state. After it, taps toggle play and pause again.
    f.view->repeatPlaying();
    EXPECT_EQ(f.view->playbackState, SLVideoView::kPlaying);
    tap(*f.view);
    EXPECT_EQ(f.view->playbackState, SLVideoView::kPaused);
}

TEST(SLVideoView, ReportsTimeEveryQuarterSecondAndShowsItInTheLabel)
{
    ViewFixture f(media::Asset::fromFile(testsupport::barsWithTone()));
    ASSERT_TRUE(f.waitReady());
    // Starting at 9.3 leaves under a second until the ten-second end, so the wait below needs only
    // a few reports.
    f.view->seekToTime(9.3f);
    f.view->play();
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return !f.recorder.times.empty() && f.recorder.times.back() >= 9.75; }));
    f.view->pause();
    const double last = f.recorder.times.back();
    EXPECT_NEAR(f.view->currentTime, last, 1e-3);
    EXPECT_EQ(f.view->labelTime->text(), videoview::playTimeText(last));
    // Between the start and the pause, reports come about a quarter second apart.
    int quarterSteps = 0;
    // The loop counts each pair of consecutive reports that crosses a quarter-second boundary. For
    // example, 9.30 and 9.55 give floor(37.2) = 37 and floor(38.2) = 38, which counts one step.
    for (size_t i = 1; i < f.recorder.times.size(); ++i)
        quarterSteps
            += std::floor(f.recorder.times[i] * 4) > std::floor(f.recorder.times[i - 1] * 4) ? 1
                                                                                             : 0;
    EXPECT_GE(quarterSteps, 1);
}

TEST(SLVideoView, EndOfItemIsReportedOnce)
{
    ViewFixture f(media::Asset::fromFile(testsupport::shortClip()));
    ASSERT_TRUE(f.waitReady());
    f.view->play();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return f.recorder.ended > 0; }));
    // The extra 100 ms of events gives a second end report time to arrive, so that one would be
    // caught.
    testsupport::runEventsFor(100);
    EXPECT_EQ(f.recorder.ended, 1);
    EXPECT_EQ(f.view->isPlaying(), 0);
}

TEST(SLVideoView, VolumeTakesEffectAtOnceAndRateAtTheNextPlay)
{
    ViewFixture f(media::Asset::fromFile(testsupport::barsWithTone()));
    ASSERT_TRUE(f.waitReady());
    f.view->play();
    f.view->changeVolumn(0.3f);
    // The volume is applied to the audio mix of the item that is playing right away.
    EXPECT_EQ(volumesOf(*f.view), (std::vector<float>{0.3f}));
    f.view->changeSpeed(2.0f);
    // The new speed does not change the running rate. It is taken up only when play is called
    // again below.
    EXPECT_EQ(f.view->player()->rate(), 1.0f);
    f.view->pause();
    f.view->play();
    EXPECT_EQ(f.view->player()->rate(), 2.0f);
    f.view->mute();
    // mute leaves a volume of 0 in the mix.
    EXPECT_EQ(volumesOf(*f.view), (std::vector<float>{0.0f}));
}

TEST(SLVideoView, GainsFollowTheNumberOfAudioTracks)
{
    // The expected volumes follow the track count: one track gets the second gain (0.8), two
    // tracks get the two gains in order, and three tracks all keep the 0.5 volume set just before.
    const struct {
        int tracks;
        std::vector<float> volumes;
    } cases[] = {
        {1, {0.8f}},
        {2, {0.2f, 0.8f}},
        {3, {0.5f, 0.5f, 0.5f}},
    };
    for (const auto &c : cases) {
        // Each case builds a fresh view, so a volume from an earlier case cannot carry over.
        ViewFixture f(audioTracks(c.tracks));
        ASSERT_TRUE(f.waitReady());
        f.view->changeVolumn(0.5f);
        f.view->unmute2_gain2(0.2f, 0.8f);
        EXPECT_EQ(volumesOf(*f.view), c.volumes) << c.tracks << " tracks";
    }
}

TEST(SLVideoView, SoundWithoutPicturesShowsTheAudioArtUntilGivenAnother)
{
    ViewFixture f(media::Asset::fromFile(testsupport::toneOnly()));
    // The tone-only clip has no picture, so the view is expected to create the audio-art image
    // view when it is built.
    ASSERT_NE(f.view->ua, nullptr);
    EXPECT_EQ(f.view->ua->image(), QImage(core::resourcePath("audioart.png")));
    EXPECT_FALSE(f.view->ua->image().isNull());
    QImage other(8, 8, QImage::Format_RGB32);
    other.fill(Qt::green);
    f.view->setArt(other);
    EXPECT_EQ(f.view->ua->image(), other);
    // A null image is ignored, so the art set before it stays in place.
    f.view->setArt(QImage());
    EXPECT_EQ(f.view->ua->image(), other);
}

TEST(SLVideoView, FailedItemIsReported)
{
    // The file is not media, so loading is expected to end with a failure report rather than
    // readiness.
    ViewFixture f(media::Asset::fromFile(testsupport::notMedia()));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return f.recorder.failed > 0; }));
    EXPECT_EQ(f.recorder.ready, 0);
    EXPECT_EQ(f.view->playbackState, SLVideoView::kPaused);
}

TEST(SLVideoView, AnEmptySourceGivesAViewWithoutAPlayerThatStillAnswers)
{
    // An empty source gives a view with no player. Each call that follows is expected to return
    // without one.
    std::unique_ptr<SLVideoView> view(
        SLVideoView::initWithFrame_contentUrl(core::Rect(0, 0, 100, 100), ""));
    EXPECT_EQ(view->player(), nullptr);
    view->play();
    view->seekToTime(2.0f);
    view->changeVolumn(0.5f);
    view->unmute2_gain2(0.1f, 0.2f);
    view->switchAss(media::Asset::fromFile(testsupport::barsWithTone()));
    view->stop();
    view->stop();
    // switchAss does not attach the new asset when there is no player, so myass stays null.
    EXPECT_EQ(view->myass, nullptr);
}

TEST(SLVideoView, AFilePathAndAFileUrlBothPlay)
{
    // The same clip is given once as a plain path and once as a file URL. Both must resolve to the
    // same local path.
    for (const QString &source :
        {testsupport::shortClip(), QUrl::fromLocalFile(testsupport::shortClip()).toString()}) {
        std::unique_ptr<SLVideoView> view(
            SLVideoView::initWithFrame_contentUrl(core::Rect(0, 0, 100, 100), source));
        Recorder recorder;
        view->delegate = &recorder;
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return recorder.ready > 0; }))
            << source.toStdString();
        EXPECT_EQ(view->myass->path(), testsupport::shortClip());
    }
}

TEST(SLVideoView, StopEndsTheReportsAndIsSafeTwice)
{
    ViewFixture f(media::Asset::fromFile(testsupport::barsWithTone()));
    ASSERT_TRUE(f.waitReady());
    f.view->play();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return f.recorder.times.size() >= 2; }));
    // stop is called twice to show that a second call on a stopped view has no further effect on
    // the checks below.
    f.view->stop();
    f.view->stop();
    EXPECT_EQ(f.view->myass, nullptr);
    EXPECT_EQ(f.view->playbackState, SLVideoView::kPaused);
    const size_t reports = f.recorder.times.size();
    // A 400 ms quiet period is long enough to catch a quarter-second time report, so an unchanged
    // count shows that the reports really stopped.
    testsupport::runEventsFor(400);
    EXPECT_EQ(f.recorder.times.size(), reports);
}

TEST(SLVideoView, SwitchingToANewAssetPausesAndReportsItsReadiness)
{
    ViewFixture f(media::Asset::fromFile(testsupport::barsWithTone()));
    ASSERT_TRUE(f.waitReady());
    f.view->play();
    f.view->switchAss(media::Asset::fromFile(testsupport::shortClip()));
    // Switching pauses at once, before the new asset is ready.
    EXPECT_EQ(f.view->playbackState, SLVideoView::kPaused);
    // A count above 1 means the new asset sent its own ready report after the first asset's.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return f.recorder.ready > 1; }));
    // The total time now follows the half-second short clip.
    EXPECT_NEAR(f.view->totalTime(), 0.5, 0.05);
}

namespace {

// Builds a render item from the whole bars-and-tone clip, with a video composition taken from that
// composition. The item renders at 160 by 120 and plays at 80 by 60. With overlays set, it also
// carries a full-size blue shape image and a full-size yellow logo image.
std::shared_ptr<VideoItem> renderItem(bool overlays)
{
    auto source = media::Asset::fromFile(testsupport::barsWithTone());
    auto item = std::make_shared<VideoItem>();
    item->ass = media::MutableComposition::create();
    item->ass->insertTimeRange({MediaTime::zero(), source->duration()}, *source, MediaTime::zero());
    item->videoComposition = media::FrameDriver::videoCompositionWithPropertiesOfAsset(*item->ass);
    item->renderSize = {160, 120};
    item->playSize = {80, 60};
    if (overlays) {
        QImage canvas(160, 120, QImage::Format_ARGB32);
        canvas.fill(Qt::blue);
        QImage logo(160, 120, QImage::Format_ARGB32);
        logo.fill(Qt::yellow);
        item->shapemark = std::make_shared<LayerBase>();
        item->shapemark->iml = canvas;
        item->watermark = std::make_shared<LayerBase>();
        item->watermark->iml = logo;
    }
    return item;
}

} // namespace

TEST(SLVideoView, RenderItemOverlaysLieCentredWithTheLogoOnTop)
{
    ViewFixture f(media::Asset::fromFile(testsupport::shortClip()));
    f.view->switchAss3(renderItem(true));
    ASSERT_NE(f.view->shapelayer, nullptr);
    ASSERT_NE(f.view->waterlayer, nullptr);
    const QList<QWidget *> stack
        = f.view->topview->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(stack.size(), 2);
    EXPECT_EQ(stack[0], f.view->shapelayer);
    EXPECT_EQ(stack[1], f.view->waterlayer);
    for (QWidget *overlay : stack)
        EXPECT_EQ(overlay->geometry(), QRect(40, 30, 80, 60));
    EXPECT_EQ(f.view->waterlayer->image().pixelColor(0, 0), QColor(Qt::yellow));
    ASSERT_TRUE(f.waitReady());
    EXPECT_NEAR(f.view->totalTime(), 10.0, 0.05);

    // Switching to an item without overlays removes both layers from topview and clears the
    // pointers to them.
    f.view->switchAss3(renderItem(false));
    EXPECT_TRUE(f.view->topview->findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(f.view->shapelayer, nullptr);
    EXPECT_EQ(f.view->waterlayer, nullptr);
}

TEST(SLVideoView, ARenderItemPlaysThroughItsVideoComposition)
{
    std::unique_ptr<SLVideoView> view(
        SLVideoView::initWithFrame3_contentUrl(core::Rect(0, 0, 160, 120), renderItem(false)));
    Recorder recorder;
    view->delegate = &recorder;
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return recorder.ready > 0; }));
    ASSERT_TRUE(
        testsupport::runEventsUntil([&] { return !view->player()->currentFrame().isNull(); }));
    // Frames come out at the render size of 160 by 120, not at the 80 by 60 play size.
    EXPECT_EQ(view->player()->currentFrame().size(), QSize(160, 120));
    EXPECT_NE(view->player()->currentItem()->videoComposition(), nullptr);
}
