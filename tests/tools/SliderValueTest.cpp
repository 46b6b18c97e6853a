/*
 * Checks that slider values round to hundredths in float, with halves going away from zero. The
 * label must be the rounded value in whole hundredths, with a plus sign above zero.
 */
#include "tools/SliderValue.h"

#include <gtest/gtest.h>

namespace {

struct RoundingCase {
    float value;
    const char *label;
    float stored;
};

TEST(SliderValue, RoundsToHundredthsAndLabelsInSinglePrecision)
{
    const RoundingCase cases[] = {
        {0.126f, "+13", 0.13f},
        {-0.5f, "-50", -0.5f},
        {0.004f, "0", 0.0f},
        {0.145f, "+15", 0.15f}, // 14.5 in float, a hair below it in double
        {-0.005f, "-1", -0.01f}, // halves go away from zero
        {0.125f, "+13", 0.13f},
        {-0.125f, "-13", -0.13f},
        {0.0f, "0", 0.0f},
        {-0.37f, "-37", -0.37f},
        {1.0f, "+100", 1.0f},
    };
    for (const RoundingCase &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(sliderLabel(c.value), QString::fromLatin1(c.label));
        EXPECT_FLOAT_EQ(roundHundredths(c.value), c.stored);
    }
}

} // namespace
