/*
 * Tests the FIFO of interleaved stereo float frames and the silent output, whose clock follows the
 * system clock and pulls the frames that are due through a callback on its pulling thread.
 */
#include "platform/media/SampleFifo.h"
#include "platform/media/SilentAudioOutput.h"

#include "tests/TestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace media;

TEST(SampleFifo, ReadsInOrderAndPadsAShortfallWithSilence)
{
    SampleFifo fifo(8);
    const float in[] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(fifo.push(in, 3));
    float out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Sizes count frames of two floats each. Pushing 3 frames takes six values; popping 4 frames
    // fills eight slots, the last frame with zeros, yet the call answers only the 3 frames it
    // really read.
    EXPECT_EQ(fifo.pop(out, 4), 3);
    EXPECT_EQ(std::vector<float>(out, out + 8), (std::vector<float>{1, 2, 3, 4, 5, 6, 0, 0}));
    EXPECT_EQ(fifo.framesQueued(), 0);
}

TEST(SampleFifo, ClosingFreesAWriterWaitingForRoom)
{
    SampleFifo fifo(2);
    const std::vector<float> block(10, 0.5f);
    std::atomic<int> result{-1};
    // Five frames cannot fit a two-frame FIFO, so push waits until close() makes it return false.
    std::thread writer([&] { result = fifo.push(block.data(), 5) ? 1 : 0; });
    testsupport::runEventsFor(50);
    EXPECT_EQ(result.load(), -1);
    fifo.close();
    writer.join();
    EXPECT_EQ(result.load(), 0);
}

TEST(SilentAudioOutput, ClockFollowsTheSystemClockAndPullsTheSamplesDue)
{
    std::atomic<long long> pulled{0};
    SilentAudioOutput output(48000, [&](float *out, int frames) {
        // Each frame has two floats, so the callback fills frames * 2 values.
        std::fill(out, out + frames * 2, 0.0f);
        pulled += frames;
    });
    double last = 0;
    for (int i = 0; i < 5; ++i) {
        testsupport::runEventsFor(50);
        const double now = output.playedSeconds();
        EXPECT_GE(now, last);
        last = now;
    }
    EXPECT_GE(last, 0.25);
    // The pulling thread pulls what is due, whenever it gets to run, and never runs ahead of the
    // clock.
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return pulled.load() > 0; }));
    // The + 1 allows one frame beyond the clock's seconds times 48000.
    EXPECT_LE(pulled.load(), static_cast<long long>(output.playedSeconds() * 48000) + 1);
}
