/*
 * Drives VScrubber, a strip of video thumbnails, through its lifecycle. setupWithAV or
 * setupWithAV2 sizes one square slot per second of footage and starts a background job, whose
 * thumbnails are placed only when Qt's posted events run. waitForJobs waits for dcount() to reach
 * zero and then flushes the queue, and thumbnails and fillsEverySlotOnce inspect what was placed.
 * The tests cover stop, pause and resume, replacing the asset mid-job, destroying the strip, and
 * the mapping between scroll offset and play time.
 */
#include "editor/VScrubber.h"

#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/editor/StripThumbnails.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<VScrubber> makeStrip()
{
    auto strip = std::make_unique<VScrubber>();
    // The height of 40 becomes the slot side H, so a 10-second clip gets 10 slots and content 400
    // wide plus the screen width.
    strip->resize(375, 40);
    return strip;
}

bool waitForJobs(const VScrubber &strip)
{
    // The job's last thumbnails reach the main queue just before it ends.
    const bool done = testsupport::runEventsUntil([&] { return strip.dcount() == 0; }, 20000);
    // Flushing after the wait shows the caller the thumbnails the job posted last; the wait's
    // result is still returned, so a timeout fails the callers' ASSERT_TRUE.
    QCoreApplication::sendPostedEvents();
    return done;
}

double screenWidth()
{
    return ui::Device::current().bounds.width;
}

} // namespace

TEST(VScrubber, BuildsOneThumbnailPerSecondInItsSlot)
{
    auto strip = makeStrip();
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    // Ten seconds of footage at one thumbnail per second gives N = 10 slots, each H = 40 wide.
    EXPECT_EQ(strip->N, 10);
    EXPECT_EQ(strip->H, 40);
    EXPECT_NEAR(strip->duration, 10.0f, 0.05f);
    EXPECT_DOUBLE_EQ(strip->contentSize().width(), 10 * 40 + screenWidth());
    ASSERT_TRUE(waitForJobs(*strip));
    auto views = thumbnails(*strip);
    ASSERT_EQ(views.size(), 10u);
    for (auto *view : views) {
        EXPECT_FALSE(view->image().isNull());
        // Fitted into twice the slot's side.
        EXPECT_LE(std::max(view->image().width(), view->image().height()), 80);
        // Each view is 41 wide, one more than the slot side.
        EXPECT_EQ(view->width(), 41);
    }
    EXPECT_TRUE(fillsEverySlotOnce(*strip));
}

TEST(VScrubber, CentreTimeAndPlayTimeInvertEachOther)
{
    auto strip = makeStrip();
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    // Offset 200 is half of the 400-wide run of slots, so the centre time is half the duration;
    // likewise duration/4 maps back to offset 100.
    strip->setContentOffset(QPointF(200, 0));
    EXPECT_NEAR(strip->curTime(), strip->duration / 2, 1e-4);
    // setPlayTimeNodelay moves the offset at once, while setPlayTime below reaches it only as
    // events run, so it is polled.
    strip->setPlayTimeNodelay(strip->duration / 4);
    EXPECT_NEAR(strip->contentOffset().x(), 100, 1e-3);
    EXPECT_NEAR(strip->curTime(), strip->duration / 4, 1e-4);
    strip->setPlayTime(strip->duration / 2);
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return std::abs(strip->contentOffset().x() - 200) < 1e-3; }));
    // Drains the job so its posted thumbnails are handled within this test.
    waitForJobs(*strip);
}

TEST(VScrubber, AClipShorterThanASecondLeavesTheStripEmptyAndItsSizeAsItWas)
{
    auto strip = makeStrip();
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    ASSERT_TRUE(waitForJobs(*strip));
    const QSizeF size = strip->contentSize();
    // A half-second clip holds no whole second, so N and the content size stay as the 10-second
    // clip left them, no job starts and nothing is placed, while duration becomes 0.5.
    strip->setupWithAV(media::Asset::fromFile(testsupport::shortClip()));
    EXPECT_EQ(strip->N, 10);
    EXPECT_EQ(strip->contentSize(), size);
    EXPECT_NEAR(strip->duration, 0.5f, 0.05f);
    EXPECT_EQ(strip->dcount(), 0);
    EXPECT_TRUE(thumbnails(*strip).empty());
}

TEST(VScrubber, NoAssetOrAFailedOneGivesNoThumbnails)
{
    auto strip = makeStrip();
    // A null asset and a file that is not media both leave N at 0, with no job started.
    strip->setupWithAV(nullptr);
    EXPECT_EQ(strip->N, 0);
    EXPECT_EQ(strip->curTime(), 0.0f);
    strip->setupWithAV(media::Asset::fromFile(testsupport::notMedia()));
    EXPECT_EQ(strip->N, 0);
    EXPECT_EQ(strip->dcount(), 0);
    EXPECT_TRUE(thumbnails(*strip).empty());
}

TEST(VScrubber, ANewAssetMidJobKeepsTheOldThumbnailsOut)
{
    const struct {
        const char *name;
        bool oldJobEnded; // every old thumbnail handed to the main queue, none placed yet
    } cases[] = {{"old job running", false}, {"old job ended", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto strip = makeStrip();
        strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
        // In the ended case the old job has posted all its thumbnails, still queued when the new
        // asset arrives, so the strip must discard them when it finally handles them.
        if (c.oldJobEnded) {
            // Polled without running the main queue, so nothing the job sent is placed.
            QElapsedTimer waited;
            waited.start();
            // Sleeping instead of running events keeps the queue untouched; the deadline is scaled
            // by waitScale.
            while (strip->dcount() != 0 && waited.elapsed() < 20000 * testsupport::waitScale())
                QThread::msleep(1);
            ASSERT_EQ(strip->dcount(), 0);
        }
        auto red = media::Asset::fromFile(testsupport::solidColour("red"));
        strip->setupWithAV(red);
        // A new build clears the stop flag before starting its own job.
        EXPECT_EQ(strip->bstop(), 0);
        ASSERT_TRUE(waitForJobs(*strip));
        auto views = thumbnails(*strip);
        // The red clip gives exactly one slot, and a red centre shows no bars picture from the old
        // job got in.
        ASSERT_EQ(views.size(), 1u);
        const QImage image = views.front()->image();
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_GT(centre.red(), 200);
        EXPECT_LT(centre.blue(), 60);
        // myass is read through lock(), and yields the asset last given to setupWithAV.
        EXPECT_EQ(strip->myass.lock(), red);
    }
}

TEST(VScrubber, StopLeavesTheFlagSetUntilTheNextBuild)
{
    auto strip = makeStrip();
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    // stop raises bstop to 1 for the running job, which then places fewer than the 10 thumbnails.
    strip->stop();
    EXPECT_EQ(strip->bstop(), 1);
    ASSERT_TRUE(waitForJobs(*strip));
    EXPECT_LT(thumbnails(*strip).size(), 10u);
    strip->setupWithAV(media::Asset::fromFile(testsupport::solidColour("blue")));
    EXPECT_EQ(strip->bstop(), 0);
    ASSERT_TRUE(waitForJobs(*strip));
    EXPECT_EQ(thumbnails(*strip).size(), 1u);
}

TEST(VScrubber, APausedStripPlacesNothingUntilResumed)
{
    const struct {
        const char *name;
        bool complete; // paused once every thumbnail is placed
    } cases[] = {{"paused before the first thumbnail", false}, {"paused when complete", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto strip = makeStrip();
        strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
        if (c.complete) {
            ASSERT_TRUE(waitForJobs(*strip));
        }
        // placed is 0 in the first case and all 10 in the second.
        const size_t placed = thumbnails(*strip).size();
        // Paused before the main queue ran, the job's thumbnails on their way are dropped.
        strip->pauseThumbnails();
        // Waiting lets the job end and its queued thumbnails be delivered; the placed count must
        // still not change.
        ASSERT_TRUE(waitForJobs(*strip));
        EXPECT_EQ(thumbnails(*strip).size(), placed);
        strip->resumeThumbnails();
        ASSERT_TRUE(waitForJobs(*strip));
        EXPECT_TRUE(fillsEverySlotOnce(*strip));
    }
}

TEST(VScrubber, ANewVideoOnAPausedStripWaitsForTheResume)
{
    auto strip = makeStrip();
    // Paused first, setupWithAV sizes the slots but starts no job, so dcount() stays 0 and
    // flushing events places nothing.
    strip->pauseThumbnails();
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    EXPECT_EQ(strip->N, 10);
    EXPECT_EQ(strip->dcount(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(thumbnails(*strip).empty());
    strip->resumeThumbnails();
    ASSERT_TRUE(waitForJobs(*strip));
    EXPECT_TRUE(fillsEverySlotOnce(*strip));
}

TEST(VScrubber, AJobNeverOutlivesItsStrip)
{
    auto strip = makeStrip();
    strip->setupWithAV(media::Asset::fromFile(testsupport::barsWithTone()));
    // QPointer clears itself when the content widget is destroyed, which shows it goes with the
    // strip.
    QPointer<QWidget> content = strip->contentView();
    strip.reset();
    EXPECT_TRUE(content.isNull());
    // Thumbnails already on the main queue (the strip waited for its job) find no strip.
    QCoreApplication::sendPostedEvents();
}

TEST(VScrubber, SeveralAssetsShareOneStrip)
{
    auto strip = makeStrip();
    // Two assets share the strip with one slot each, N = 2, and no single asset is kept in myass.
    strip->setupWithAV2({media::Asset::fromFile(testsupport::solidColour("red")),
        media::Asset::fromFile(testsupport::solidColour("blue"))});
    EXPECT_EQ(strip->N, 2);
    EXPECT_EQ(strip->myass.lock(), nullptr);
    ASSERT_TRUE(waitForJobs(*strip));
    auto views = thumbnails(*strip);
    ASSERT_EQ(views.size(), 2u);
    // Sorting by x lets the first slot be checked red and the second blue, in the order the assets
    // were given.
    std::sort(views.begin(), views.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    const auto centre = [](const QImage &i) { return i.pixelColor(i.width() / 2, i.height() / 2); };
    EXPECT_GT(centre(views[0]->image()).red(), 200);
    EXPECT_GT(centre(views[1]->image()).blue(), 200);
}
