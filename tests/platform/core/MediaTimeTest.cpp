/*
 * Checks MediaTime's rational arithmetic and comparison across timescales and its rounding when
 * changing timescale. Also checks TimeRange's half-open containment and its intersection.
 */
#include "platform/core/MediaTime.h"

#include <gtest/gtest.h>

using namespace core;

TEST(MediaTime, SecondsAtTimescale600)
{
    // fromSeconds defaults to timescale 600, so 2.5 s is 1500 ticks; a timescale of 0 gives an
    // invalid time.
    const MediaTime t = MediaTime::fromSeconds(2.5);
    EXPECT_EQ(t.value, 1500);
    EXPECT_EQ(t.timescale, 600);
    EXPECT_DOUBLE_EQ(t.seconds(), 2.5);
    EXPECT_FALSE(MediaTime::fromSeconds(1, 0).isValid());
}

TEST(MediaTime, ArithmeticAcrossTimescales)
{
    const MediaTime a{1, 30};  // 1/30 s
    const MediaTime b{20, 600}; // 1/30 s
    EXPECT_EQ(a, b);
    EXPECT_DOUBLE_EQ((a + b).seconds(), 2.0 / 30);
    EXPECT_DOUBLE_EQ((MediaTime{3, 1} - MediaTime{300, 600}).seconds(), 2.5);
    EXPECT_LT(MediaTime::invalid(), MediaTime::zero());
    EXPECT_FALSE((a + MediaTime::invalid()).isValid());
}

TEST(MediaTime, ConvertScaleRoundsToNearest)
{
    // 1/3 s is exactly 200 ticks at 600, while 1001/30000 s is 20.02 ticks and rounds to 20.
    EXPECT_EQ(MediaTime(MediaTime{1, 3}).convertScale(600).value, 200);
    EXPECT_EQ(MediaTime(MediaTime{1001, 30000}).convertScale(600).value, 20);
}

TEST(TimeRange, EndContainsAndIntersection)
{
    const TimeRange r{MediaTime::fromSeconds(1), MediaTime::fromSeconds(2)};
    EXPECT_DOUBLE_EQ(r.end().seconds(), 3);
    EXPECT_TRUE(r.contains(MediaTime::fromSeconds(1)));
    // The range from 1 s lasting 2 s contains its start but not its end at 3 s.
    EXPECT_FALSE(r.contains(MediaTime::fromSeconds(3)));
    const TimeRange i = r.intersection({MediaTime::fromSeconds(2.5), MediaTime::fromSeconds(5)});
    EXPECT_DOUBLE_EQ(i.start.seconds(), 2.5);
    EXPECT_DOUBLE_EQ(i.duration.seconds(), 0.5);
    EXPECT_TRUE(r.intersection({MediaTime::fromSeconds(4), MediaTime::fromSeconds(1)}).isEmpty());
}
