/*
 * Compares the GPU frosted blur with its CPU reference for several settings, and checks that
 * neutral settings leave a picture unchanged. Each case may enlarge the test picture first,
 * applies its settings through the filter's setters and renders. It then requires the result to be
 * within 3 steps of the reference, yet more than 20 steps away from the input.
 */
#include "GpuTestSupport.h"

#include "platform/gpu/filters/FrostedBlurFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using gpu::FrostedBlurFilter;

namespace {

// Looks only at red, green and blue, unlike gputest::maxDifference, which also compares alpha.
// Images of different sizes count as the worst case, 255. The result is in 1/255 steps.
float largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    float largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const gpu::Rgba p = gputest::pixel(a, x, y), q = gputest::pixel(b, x, y);
            largest = std::max(
                {largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest * 255;
}

struct BlurCase {
    const char *name;
    FrostedBlurFilter::Settings settings;
    int scale; // the test picture is enlarged this many times first
};

void PrintTo(const BlurCase &blurCase, std::ostream *out)
{
    *out << blurCase.name;
}

class FrostedBlurMatchesItsReference : public testing::TestWithParam<BlurCase> { };

} // namespace

TEST_P(FrostedBlurMatchesItsReference, AfterEveryPass)
{
    const QImage small = gputest::testPicture();
    // With scale 2, the 48 x 40 picture becomes 96 x 80.
    const QImage picture = small.scaled(small.size() * GetParam().scale);
    auto blur = FrostedBlurFilter::create();
    const FrostedBlurFilter::Settings &s = GetParam().settings;
    blur->setBlurRadius(s.blurRadius);
    blur->setSaturation(s.saturation);
    blur->setDownsampling(s.downsampling);
    blur->setRangeReduction(s.rangeReduction);
    const QImage result = gputest::render(picture, blur, *blur);
    ASSERT_EQ(result.size(), picture.size());
    // Linear filtering on the GPU weighs texels in 1/256 steps, three passes deep.
    EXPECT_LE(largestDifference(result, FrostedBlurFilter::reference(picture, s)), 3.0f);
    EXPECT_GT(largestDifference(result, picture), 20.0f); // it did blur
}

INSTANTIATE_TEST_SUITE_P(Settings, FrostedBlurMatchesItsReference,
    testing::Values(BlurCase{"FullSize", {3.0f, 0.5f, 1.0f, 0.4f}, 1},
        BlurCase{"Defaults", FrostedBlurFilter::Settings{}, 2},
        BlurCase{"OddDownsampling", {5.0f, 1.4f, 3.0f, 0.0f}, 1}),
    [](const testing::TestParamInfo<BlurCase> &info) { return std::string(info.param.name); });

TEST(FrostedBlurFilter, NeutralSettingsLeaveThePictureAsItWas)
{
    auto blur = FrostedBlurFilter::create();
    blur->setBlurRadius(0);
    blur->setSaturation(1);
    blur->setDownsampling(1);
    // These values turn every part of the blur off, so the result must equal the input exactly.
    blur->setRangeReduction(0);
    const QImage picture = gputest::testPicture();
    EXPECT_EQ(
        gputest::render(picture, blur, *blur), picture.convertToFormat(QImage::Format_RGBA8888));
}
