/*
 * Checks each colour filter's GPU output against its CPU reference. A table of named cases builds
 * a configured filter. A parameterized test renders the test picture through that filter alone,
 * requires each pixel to match reference() within the case's tolerance, and also requires a change
 * of more than 10 steps so that a filter which does nothing cannot pass. Separate tests check the
 * references and helpers on known values: hue rotation, zero saturation, tone-curve tables,
 * vignette neutrality and white-balance direction.
 */
#include "GpuTestSupport.h"

#include "platform/gpu/StillPicture.h"
#include "platform/gpu/filters/ContrastFilter.h"
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"
#include "platform/gpu/filters/LookupFilter.h"
#include "platform/gpu/filters/RgbFilter.h"
#include "platform/gpu/filters/ToneCurveFilter.h"
#include "platform/gpu/filters/VignetteFilter.h"
#include "platform/gpu/filters/WhiteBalanceFilter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace gpu;
using namespace std::chrono_literals;

namespace {

// A table whose entries hold their colour with red and green swapped and blue inverted.
QImage swappingTable()
{
    return gputest::lookupTable([](int r, int g, int b) { return qRgba(g, r, 255 - b, 255); });
}

// Sends the table into the lookup's table slot and waits for it, then lets the lookup render with
// that held table. A picture rendered later is then filtered at once instead of waiting. The
// result of processImageSync is not checked.
std::shared_ptr<LookupFilter> lookupOver(const QImage &table)
{
    auto filter = LookupFilter::create();
    auto source = StillPicture::create(table);
    source->addTarget(filter, LookupFilter::kTableLocation);
    source->processImageSync(10s);
    filter->setRendersWithHeldTable(true);
    return filter;
}

struct FilterCase {
    const char *name;
    // Builds a fresh filter for each run, so cases share no state.
    std::function<std::shared_ptr<PixelFilter>()> make;
    float tolerance; // in 1/255 steps: 8-bit output rounding plus GPU arithmetic
};

const FilterCase kCases[] = {
    {"ContrastUp",
        [] {
            auto f = ContrastFilter::create();
            f->setContrast(1.8f);
            return f;
        },
        1.0f},
    {"ContrastDown",
        [] {
            auto f = ContrastFilter::create();
            f->setContrast(0.4f);
            return f;
        },
        1.0f},
    {"HsbComposedInCallOrder",
        [] {
            auto f = HueSaturationBrightnessFilter::create();
            f->adjustBrightness(1.3f);
            f->rotateHue(75.0f);
            f->adjustSaturation(0.4f);
            return f;
        },
        1.0f},
    {"HsbSaturationUp",
        [] {
            auto f = HueSaturationBrightnessFilter::create();
            f->adjustSaturation(1.8f);
            return f;
        },
        1.0f},
    {"RgbGains",
        [] {
            auto f = RgbFilter::create();
            f->setRed(1.5f);
            f->setGreen(0.6f);
            f->setBlue(5.0f);
            return f;
        },
        1.0f},
    {"WhiteBalanceCoolMagenta",
        [] {
            auto f = WhiteBalanceFilter::create();
            f->setTemperature(4000);
            f->setTint(100);
            return f;
        },
        1.0f},
    {"WhiteBalanceWarmGreen",
        [] {
            auto f = WhiteBalanceFilter::create();
            f->setTemperature(7000);
            f->setTint(-120);
            return f;
        },
        1.0f},
    {"Vignette",
        [] {
            auto f = VignetteFilter::create();
            f->setStart(0.2f);
            f->setEnd(0.6f);
            f->setColor(0.2f, 0.1f, 0.6f);
            return f;
        },
        1.0f},
    {"ToneCurves",
        [] {
            auto f = ToneCurveFilter::create();
            f->setCompositePoints({{0, 0.1}, {0.5, 0.7}, {1, 0.9}});
            f->setRedPoints({{0, 0}, {0.3, 0.6}, {1, 1}});
            f->setBluePoints({{0, 1}, {1, 0}});
            return f;
        },
        1.0f},
    {"LookupTable", [] { return lookupOver(swappingTable()); }, 2.0f},
};

// gtest calls PrintTo to print a parameter, so failures name the case instead of dumping its
// bytes.
void PrintTo(const FilterCase &filterCase, std::ostream *out)
{
    *out << filterCase.name;
}

class FilterMatchesItsReference : public testing::TestWithParam<FilterCase> { };

} // namespace

TEST_P(FilterMatchesItsReference, OnAllHuesGreysAndAGradient)
{
    const QImage picture = gputest::testPicture();
    std::shared_ptr<PixelFilter> filter = GetParam().make();
    const QImage result = gputest::render(picture, filter, *filter);
    ASSERT_FALSE(result.isNull());
    // Each case must set its filter away from neutral, otherwise the comparison would test
    // nothing.
    ASSERT_FALSE(filter->isNeutral());
    const float difference = gputest::maxDifference(
        picture, result, [&](Rgba in, float x, float y) { return filter->reference(in, x, y); });
    EXPECT_LE(difference, GetParam().tolerance);
    // The filter must actually do something for the comparison to mean anything.
    const float change
        = gputest::maxDifference(picture, result, [](Rgba in, float, float) { return in; });
    EXPECT_GT(change, 10.0f);
}

// gtest requires test names made of letters, digits and underscores, and each must be unique, so
// every case name must follow that rule.
INSTANTIATE_TEST_SUITE_P(Filters, FilterMatchesItsReference, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST(HueSaturationBrightnessFilter, RotatingBy120DegreesTakesRedToGreen)
{
    auto filter = HueSaturationBrightnessFilter::create();
    filter->rotateHue(120.0f);
    // Pure red rotated by a third of the hue circle lands on pure green.
    const Rgba green = filter->reference({1, 0, 0, 1}, 0, 0);
    EXPECT_NEAR(green.r, 0.0f, 1e-5f);
    EXPECT_NEAR(green.g, 1.0f, 1e-5f);
    EXPECT_NEAR(green.b, 0.0f, 1e-5f);
    filter->reset();
    EXPECT_TRUE(filter->isNeutral());
}

TEST(HueSaturationBrightnessFilter, SaturationZeroKeepsLuminanceAsGrey)
{
    auto filter = HueSaturationBrightnessFilter::create();
    filter->adjustSaturation(0.0f);
    const Rgba grey = filter->reference({0.8f, 0.4f, 0.2f, 1}, 0, 0);
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
    // The three weights sum to 1. For this colour they give 0.8 · 0.3086 + 0.4 · 0.6094 + 0.2 ·
    // 0.0820 ≈ 0.2469 + 0.2438 + 0.0164 = 0.5070 for every channel.
    EXPECT_NEAR(grey.r, 0.8f * 0.3086f + 0.4f * 0.6094f + 0.2f * 0.0820f, 1e-5f);
}

TEST(ToneCurveFilter, IdentityPointsGiveTheStraightTable)
{
    // The curve has one entry per 8-bit level, 0..255, and identity points must map each level to
    // itself.
    const auto curve = ToneCurveFilter::curve({{0, 0}, {0.5, 0.5}, {1, 1}});
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(curve[size_t(i)], i);
    auto filter = ToneCurveFilter::create();
    EXPECT_TRUE(filter->isNeutral());
    filter->setCompositePoints({{0, 0}, {0.5, 0.5}, {1, 1}});
    EXPECT_TRUE(filter->isNeutral());
}

TEST(ToneCurveFilter, SplinePassesThroughItsPointsAndStaysFlatBeyondThem)
{
    // Outputs scale by 255 and round: 0.3 → 76.5 → 77, 0.9 → 229.5 → 230 and 0.5 → 127.5 → 128.
    // Inputs 0.2, 0.6 and 0.8 fall on indices 51, 153 and 204. The third point lies below the
    // second, so the curve falls after x = 0.6.
    const auto curve = ToneCurveFilter::curve({{0.2, 0.3}, {0.6, 0.9}, {0.8, 0.5}});
    EXPECT_EQ(curve[0], 77); // flat before the first point: 0.3
    EXPECT_EQ(curve[51], 77); // x = 0.2
    EXPECT_EQ(curve[153], 230); // x = 0.6 -> 0.9
    EXPECT_EQ(curve[204], 128); // x = 0.8 -> 0.5
    // The chord's midpoint between 77 and 230 is 77 + 76 = 153, and the curve must lie above it at
    // index 102.
    EXPECT_EQ(curve[255], 128); // flat after the last point
    // Smooth, not straight: between the first two points the curve bends above the chord.
    EXPECT_GT(curve[102], 77 + (230 - 77) / 2);
}

TEST(VignetteFilter, StartBeyondEveryPixelIsNeutral)
{
    auto filter = VignetteFilter::create();
    filter->setStart(2);
    filter->setEnd(2);
    EXPECT_TRUE(filter->isNeutral());
    const Rgba corner = filter->reference({0.3f, 0.6f, 0.9f, 1}, 0, 0);
    EXPECT_FLOAT_EQ(corner.g, 0.6f);
    // The corner (0, 0) is sqrt(0.5) ≈ 0.71 from the centre, beyond the end at 0.6, so it takes
    // the full vignette colour (red 0 here). The centre is at distance 0, inside the start at 0.3,
    // so white stays white.
    filter->setStart(0.3f);
    filter->setEnd(0.6f);
    EXPECT_FALSE(filter->isNeutral());
    EXPECT_FLOAT_EQ(filter->reference({1, 1, 1, 1}, 0, 0).r, 0.0f); // the corner lies at 0.71
    EXPECT_FLOAT_EQ(filter->reference({1, 1, 1, 1}, 0.5f, 0.5f).r, 1.0f);
}

TEST(WhiteBalanceFilter, LowTemperatureCoolsAndHighWarms)
{
    const Rgba grey{0.5f, 0.5f, 0.5f, 1};
    // referenceWith is static, so the direction of the shift is checked without building a filter.
    // A temperature of 5000 must leave grey unchanged within 1e-3.
    const Rgba cool = WhiteBalanceFilter::referenceWith(grey, 4000, 0);
    const Rgba warm = WhiteBalanceFilter::referenceWith(grey, 7000, 0);
    EXPECT_GT(cool.b, cool.r);
    EXPECT_GT(warm.r, warm.b);
    const Rgba same = WhiteBalanceFilter::referenceWith(grey, 5000, 0);
    EXPECT_NEAR(same.r, 0.5f, 1e-3f);
    EXPECT_NEAR(same.b, 0.5f, 1e-3f);
}
