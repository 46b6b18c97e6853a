/*
 * Checks FrameDriver, which renders a video composition through its compositor class and returns
 * frames either one at a time through frameAt or as a run. A run begins with start, feeds each
 * frame to a handler, reports the end with a completion flag, and can be ended early with stop.
 * The helpers build a composition on a 1/30 s grid over the whole asset, collect a full run by
 * blocking on a promise that the completion handler fulfils, and read luma bytes through the row
 * stride. The test compositors keep static counters, so tests reset them before building the
 * driver that updates them. A last test checks that a composition request records only the first
 * way it is finished.
 */
#include "platform/media/FrameDriver.h"

#include "TestCompositors.h"
#include "platform/media/MutableComposition.h"
#include "tests/ClipFixtures.h"

#include <future>
#include <gtest/gtest.h>

using namespace media;
using core::MediaTime;
using core::TimeRange;
using Outcome = AsynchronousVideoCompositionRequest::Outcome;

namespace {

// A composition of the asset's video with one instruction over all of it.
std::shared_ptr<MutableVideoComposition> compositionFor(const Asset &asset, core::Size size)
{
    // Takes the asset's properties and instruction, then overrides the size and frame duration so
    // every test works on the same 1/30 s grid whatever the clip.
    auto composition = FrameDriver::videoCompositionWithPropertiesOfAsset(asset);
    composition->renderSize = size;
    composition->frameDuration = {1, 30};
    return composition;
}

struct Collected {
    std::vector<FrameDriver::Frame> frames;
    bool completed = false;
};

// Blocks on the future until the completion handler reports, then stops the driver; the handlers
// capture result and done by reference, so the run has to end before this function returns.
Collected runAll(FrameDriver &driver, const TimeRange &range)
{
    Collected result;
    std::promise<bool> done;
    driver.start(
        range,
        [&](FrameDriver::Frame frame) {
            result.frames.push_back(std::move(frame));
            return true;
        },
        [&](bool completed) { done.set_value(completed); });
    result.completed = done.get_future().get();
    driver.stop();
    return result;
}

int lumaAt(const video::PixelBuffer &buffer, int x, int y)
{
    // Plane 0 holds one byte per luma sample; rows are stepped by bytesPerRowOfPlane rather than
    // the width because a row may be padded.
    return buffer.baseAddressOfPlane(0)[y * buffer.bytesPerRowOfPlane(0) + x];
}

} // namespace

TEST(FrameDriver, PassesFramesOnInTimeOrderWithSeveralInFlight)
{
    auto asset = Asset::fromFile(testsupport::barsWithTone());
    auto composition = compositionFor(*asset, {160, 120});
    composition->setCustomVideoCompositorClass<CopyCompositor>();
    // These counters are static and shared by every CopyCompositor, so resetting them before the
    // driver is built means the single context change checked below comes from this constructor.
    CopyCompositor::maximumInFlight = 0;
    CopyCompositor::contextChanges = 0;
    FrameDriver driver(asset, composition);
    EXPECT_EQ(CopyCompositor::contextChanges, 1);
    const TimeRange range{MediaTime::fromSeconds(1), MediaTime::fromSeconds(2)};
    const Collected result = runAll(driver, range);
    EXPECT_TRUE(result.completed);
    // One second at 1/30 s gives 60 frames, at 1 + 0/30 through 1 + 59/30 s; the frame at the 2 s
    // end is not included.
    ASSERT_EQ(result.frames.size(), 60u);
    for (size_t i = 0; i < result.frames.size(); ++i) {
        EXPECT_EQ(result.frames[i].time,
            (MediaTime::fromSeconds(1) + MediaTime{static_cast<int64_t>(i), 30}));
        EXPECT_EQ(result.frames[i].outcome, Outcome::Composed);
        ASSERT_TRUE(result.frames[i].buffer);
        EXPECT_EQ(result.frames[i].buffer->width(), 160);
    }
    // More than one request was outstanding at some point, yet the loop above found the frames in
    // time order.
    EXPECT_GT(CopyCompositor::maximumInFlight, 1);
}

TEST(FrameDriver, SourceFramesCarryTheDecodedColours)
{
    // Expected Y, Cb and Cr of each solid-colour clip, checked within 3 to allow for encoding
    // loss.
    struct Case {
        const char *colour;
        int y, cb, cr;
    } cases[] = {{"red", 81, 90, 240}, {"blue", 41, 240, 110}, {"white", 235, 128, 128}};
    for (const Case &c : cases) {
        auto asset = Asset::fromFile(testsupport::solidColour(c.colour));
        auto composition = compositionFor(*asset, {64, 48});
        composition->setCustomVideoCompositorClass<CopyCompositor>();
        FrameDriver driver(asset, composition);
        const FrameDriver::Frame frame = driver.frameAt(MediaTime::fromSeconds(0.5));
        ASSERT_TRUE(frame.buffer) << c.colour;
        EXPECT_NEAR(lumaAt(*frame.buffer, 32, 24), c.y, 3) << c.colour;
        // Plane 1 interleaves Cb and Cr at half resolution both ways: the centre (32, 24) of the
        // 64 x 48 frame falls in chroma row 12, pair 16, whose Cb byte is at 32 and Cr at 33.
        const uint8_t *chroma
            = frame.buffer->baseAddressOfPlane(1) + 12 * frame.buffer->bytesPerRowOfPlane(1);
        EXPECT_NEAR(chroma[32], c.cb, 3) << c.colour;
        EXPECT_NEAR(chroma[33], c.cr, 3) << c.colour;
    }
}

TEST(FrameDriver, GapsInTheTrackGiveRequestsWithoutASource)
{
    auto source = Asset::fromFile(testsupport::solidColour("white"));
    auto composition = MutableComposition::create();
    auto track = composition->addMutableTrack(MediaType::Video);
    // Places the source's first second at composition time 1 s, so the track has nothing from 0 to
    // 1 s.
    ASSERT_TRUE(track->insertTimeRange({MediaTime::zero(), MediaTime::fromSeconds(1)},
        *source->tracksWithMediaType(MediaType::Video).front(), MediaTime::fromSeconds(1)));
    auto video = compositionFor(*composition, {64, 48});
    // Widens the instruction to cover the gap too, so a request at 0.5 s still reaches the
    // compositor, just with no source frame.
    video->instructions.front()->timeRange = {MediaTime::zero(), MediaTime::fromSeconds(2)};
    video->setCustomVideoCompositorClass<CopyCompositor>();
    FrameDriver driver(composition, video);
    auto before = driver.frameAt(MediaTime::fromSeconds(0.5));
    auto after = driver.frameAt(MediaTime::fromSeconds(1.5));
    ASSERT_TRUE(before.buffer && after.buffer);
    EXPECT_EQ(lumaAt(*before.buffer, 10, 10), 16); // the test compositor's black for "no source"
    EXPECT_NEAR(lumaAt(*after.buffer, 10, 10), 235, 3);
}

TEST(FrameDriver, StopCancelsPendingRequestsAndEndsTheRun)
{
    // Large pictures, whose frames cost the most memory, get fewer requests out at once.
    const struct {
        core::Size renderSize;
        int inFlight;
    } cases[] = {
        {{160, 120}, FrameDriver::kRequestsInFlight},
        {{1920, 1088}, FrameDriver::kRequestsInFlight},
        {{1920, 1090}, FrameDriver::kLargePictureRequestsInFlight},
        {{3840, 2160}, FrameDriver::kLargePictureRequestsInFlight},
    };
    auto asset = Asset::fromFile(testsupport::barsWithTone());
    for (const auto &c : cases) {
        auto composition = compositionFor(*asset, c.renderSize);
        composition->setCustomVideoCompositorClass<HoldingCompositor>();
        HoldingCompositor::held = 0;
        FrameDriver driver(asset, composition);
        std::promise<bool> done;
        int delivered = 0;
        driver.start(
            {MediaTime::zero(), MediaTime::fromSeconds(5)},
            [&](FrameDriver::Frame) { return ++delivered, true; },
            [&](bool completed) { done.set_value(completed); });
        // Polls for up to 500 x 10 ms = 5 s until the compositor holds the expected number of
        // requests.
        for (int i = 0; i < 500 && HoldingCompositor::held < c.inFlight; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Time for a request too many to arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Exactly the limit is held and no more; the cases put the switch to the smaller limit
        // between 1920 x 1088 and 1920 x 1090.
        EXPECT_EQ(HoldingCompositor::held, c.inFlight) << c.renderSize.height;
        driver.stop();
        // Stopping reports the run as not completed, and none of the held requests turned into a
        // delivered frame.
        EXPECT_FALSE(done.get_future().get());
        EXPECT_EQ(delivered, 0);
    }
}

TEST(FrameDriver, ACompositorThatNeverAnswersFailsTheFrame)
{
    auto asset = Asset::fromFile(testsupport::barsWithTone());
    auto composition = compositionFor(*asset, {160, 120});
    composition->setCustomVideoCompositorClass<HoldingCompositor>();
    FrameDriver driver(asset, composition);
    // Shortens the wait for a compositor answer to 100 ms so the unanswered first frame fails
    // quickly; the 20 s bound below only catches a driver that waits without a limit.
    driver.setCompositorWaitForTesting(std::chrono::milliseconds(100));
    std::vector<FrameDriver::Frame> frames;
    std::promise<bool> done;
    auto ended = done.get_future();
    driver.start(
        {MediaTime::zero(), MediaTime::fromSeconds(1)},
        [&](FrameDriver::Frame frame) {
            frames.push_back(std::move(frame));
            return true;
        },
        [&](bool completed) { done.set_value(completed); });
    const bool endedInTime = ended.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Placed before the ASSERT so it runs even when that assertion returns from the test early.
    driver.stop(); // lets a run that is still waiting go
    ASSERT_TRUE(endedInTime) << "the run waited for the compositor without a bound";
    EXPECT_FALSE(ended.get());
    // The run ends at the first failed frame: exactly one frame, marked Failed, arrives, and the
    // completion flag is false.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].outcome, Outcome::Failed);
    EXPECT_TRUE(frames[0].error.contains("did not answer")) << frames[0].error.toStdString();
    const auto still = driver.frameAt(MediaTime::zero());
    // A single frame asked for afterwards also comes back Failed.
    EXPECT_EQ(still.outcome, Outcome::Failed);
}

TEST(FrameDriver, RenderSizesBelowTwoByTwoAreRaised)
{
    auto asset = Asset::fromFile(testsupport::shortClip());
    // Each side below 2 is raised to 2 and the other side kept, so 1 x 300 becomes 2 x 300; sides
    // of 2 or more, odd ones included, stay as asked.
    struct Case {
        core::Size asked, used;
    } cases[] = {{{0, 0}, {2, 2}}, {{1, 1}, {2, 2}}, {{1, 300}, {2, 300}}, {{101, 99}, {101, 99}}};
    for (const Case &c : cases) {
        FrameDriver driver(asset, compositionFor(*asset, c.asked));
        EXPECT_EQ(driver.renderSize(), c.used);
        const auto frame = driver.frameAt(MediaTime::zero());
        ASSERT_TRUE(frame.buffer);
        EXPECT_EQ(frame.buffer->width(), static_cast<int>(c.used.width));
    }
}

TEST(FrameDriver, APictureThePlainCompositorCannotScaleFailsTheFrame)
{
    // Scaling a 2 x 2 picture 20000 times wider is beyond the scaler; a frame of a size it
    // can reach still comes through.
    auto asset = Asset::fromFile(testsupport::sizedClip(2, 2));
    // No custom compositor class is set, so the plain one scales the 2 x 2 source: 40000 wide is
    // 20000 times, which fails with no buffer, while 64 wide is 32 times and composes.
    struct Case {
        core::Size render;
        Outcome outcome;
    } cases[] = {{{40000, 2}, Outcome::Failed}, {{64, 2}, Outcome::Composed}};
    for (const Case &c : cases) {
        FrameDriver driver(asset, compositionFor(*asset, c.render));
        const auto frame = driver.frameAt(MediaTime::zero());
        EXPECT_EQ(frame.outcome, c.outcome) << c.render.width;
        EXPECT_EQ(frame.buffer != nullptr, c.outcome == Outcome::Composed) << c.render.width;
    }
}

TEST(FrameDriver, CountsFramesOnTheGridUpToTheEnd)
{
    auto asset = Asset::fromFile(testsupport::shortClip());
    FrameDriver driver(asset, compositionFor(*asset, {160, 120}));
    // Frames start at 0, 1/30, 2/30 s and so on; a range ending at 1 s holds starts 0 through
    // 29/30, which is 30 frames, while an end at 601/600 s also takes in the frame starting at 1
    // s, giving 31; an empty range gives 0.
    EXPECT_EQ(driver.frameCount({MediaTime::zero(), MediaTime::fromSeconds(1)}), 30);
    EXPECT_EQ(driver.frameCount({MediaTime::zero(), MediaTime{601, 600}}), 31);
    EXPECT_EQ(driver.frameCount({MediaTime::zero(), MediaTime::zero()}), 0);
}

TEST(CompositionRequest, FinishesExactlyOnce)
{
    int calls = 0;
    auto request = std::make_shared<AsynchronousVideoCompositionRequest>(MediaTime::zero(), nullptr,
        nullptr, std::map<int32_t, std::shared_ptr<video::PixelBuffer>>{},
        [&](const AsynchronousVideoCompositionRequest &) { ++calls; });
    // The first finish wins: the later composed frame and the cancellation are ignored, the
    // callback runs once, and the request keeps the Failed outcome, the first error and no frame.
    request->finishWithError("first");
    request->finishWithComposedVideoFrame(video::PixelBuffer::create(2, 2));
    request->finishCancelledRequest();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->outcome(), Outcome::Failed);
    EXPECT_EQ(request->error(), "first");
    EXPECT_FALSE(request->composedFrame());
}
