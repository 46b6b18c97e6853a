/*
 * Checks the pure scrubber geometry functions: the thumbnail plan for a duration, slot rounding,
 * slot frames, duration from a timescale, and the conversion between scroll offset and centre
 * time. Each expectation pins a worked number, including the cases with empty input, where a zero
 * divisor is replaced by one.
 */
#include "editor/ScrubberGeometry.h"

#include <gtest/gtest.h>
#include <string>

using namespace scrubber;

namespace {

// One duration together with the thumbnail count and step the plan is expected to give for it.
struct PlanCase {
    float duration;
    int count;
    float step;
};

class ThumbnailPlanTest : public ::testing::TestWithParam<PlanCase> { };

} // namespace

TEST_P(ThumbnailPlanTest, CountStepAndEvenlySpacedTimes)
{
    const PlanCase c = GetParam();
    const ThumbnailPlan plan = thumbnailPlan(c.duration);
    EXPECT_EQ(plan.count, c.count);
    ASSERT_EQ(static_cast<int>(plan.times.size()), c.count);
    // Plans with no thumbnails have no times, so the step and time checks are skipped for them.
    if (c.count == 0)
        return;
    EXPECT_NEAR(plan.step, c.step, 1e-4);
    for (int i = 0; i < c.count; ++i) {
        EXPECT_NEAR(plan.times[i], plan.step * i, 1e-3) << "thumbnail " << i;
        // Every thumbnail's place in steps rounds back to its own slot.
        EXPECT_EQ(thumbnailSlot(plan.times[i] / plan.step), i);
    }
    // Every thumbnail time falls inside the clip, before its end.
    EXPECT_LT(plan.times.back(), c.duration);
}

INSTANTIATE_TEST_SUITE_P(Durations, ThumbnailPlanTest,
    ::testing::Values(PlanCase{12.0f, 12, 1.0f}, PlanCase{12.5f, 12, 12.5f / 12},
        PlanCase{300.0f, 200, 1.5f}, PlanCase{1.0f, 1, 1.0f}, PlanCase{0.8f, 0, 1.0f},
        PlanCase{0.0f, 0, 1.0f}),
    [](const auto &info) {
        // Test names are built from the duration in tenths, so 12.5 becomes Tenths125 and 0.8
        // becomes Tenths8. This keeps each name unique and alphanumeric.
        return "Tenths" + std::to_string(static_cast<int>(info.param.duration * 10));
    });

TEST(ScrubberGeometry, WholeSecondClipUsesWholeSecondTimes)
{
    const ThumbnailPlan plan = thumbnailPlan(12.0f);
    EXPECT_EQ(plan.times[11], 11.0f);
    EXPECT_EQ(plan.step, 1.0f);
}

TEST(ScrubberGeometry, DurationIsZeroWithoutAValidTimescale)
{
    EXPECT_EQ(durationSeconds(12500, 1000), 12.5f);
    // A zero or negative timescale gives a duration of zero.
    EXPECT_EQ(durationSeconds(12500, 0), 0.0f);
    EXPECT_EQ(durationSeconds(12500, -3), 0.0f);
}

TEST(ScrubberGeometry, SlotRoundsHalfUp)
{
    EXPECT_EQ(thumbnailSlot(6.5f), 7);
    EXPECT_EQ(thumbnailSlot(6.49f), 6);
    EXPECT_EQ(thumbnailSlot(0.0f), 0);
}

TEST(ScrubberGeometry, SlotsStartHalfAScreenInAndOverlapByOnePoint)
{
    // The arguments are slot index, slot size and screen width. The first slot starts half of a
    // 375-wide screen in, at 187.5, and each slot after it moves along by 44.
    const core::Rect first = slotFrame(0, 44, 375);
    const core::Rect third = slotFrame(2, 44, 375);
    EXPECT_DOUBLE_EQ(first.x(), 187.5);
    EXPECT_DOUBLE_EQ(third.x(), 187.5 + 88);
    // Each frame is 45 wide, one point more than the 44-point spacing, so neighbouring slots
    // overlap.
    EXPECT_DOUBLE_EQ(third.width(), 45);
    EXPECT_DOUBLE_EQ(third.height(), 44);
    EXPECT_DOUBLE_EQ(first.y(), 0);
}

TEST(ScrubberGeometry, CentreTimeAndOffsetInvertEachOther)
{
    // 30 thumbnails of 44 points: offset 660 is half the strip, so half the duration.
    const float duration = 30.7f;
    EXPECT_FLOAT_EQ(timeAtOffset(660, 30, 44, duration), duration / 2);
    EXPECT_FLOAT_EQ(offsetForTime(duration / 2, 30, 44, duration), 660.0f);
    // The loop checks the round trip from both ends of the 1320-point strip and from two points
    // inside it.
    for (double offset : {0.0, 13.0, 421.5, 1320.0}) {
        const float t = timeAtOffset(offset, 30, 44, duration);
        EXPECT_NEAR(offsetForTime(t, 30, 44, duration), offset, 1e-3);
    }
}

TEST(ScrubberGeometry, EmptyStripAndZeroDurationDivideByOne)
{
    // With no thumbnails, the strip width of 0 is replaced by 1, so offset 5 gives 5 / 1 × 10 = 50
    // seconds.
    EXPECT_FLOAT_EQ(timeAtOffset(5, 0, 44, 10.0f), 50.0f);
    // A zero duration is replaced by 1, so 2 s gives 2 / 1 × 440 = 880 points.
    EXPECT_FLOAT_EQ(offsetForTime(2.0f, 10, 44, 0.0f), 880.0f);
    // Here the empty strip is replaced by width 1, so 2 s of a 4 s clip gives 2 / 4 × 1 = 0.5.
    EXPECT_FLOAT_EQ(offsetForTime(2.0f, 0, 44, 4.0f), 0.5f);
}
