/*
 * Checks PixelTurn, a CPU path that moves already converted RGBA pixels under a render transform
 * that only turns or mirrors, against what the GL program draws. For each of eight track
 * orientations, the parameterised case builds the render transform with
 * ORVCompositor::renderTransformFor and asks PixelTurn::of for a turn. It draws the reference
 * while holding the shared GL context, converts the same NV12 source with convertNv12ToRgba,
 * applies the turn, and compares every byte within 2. The second test feeds transforms that scale,
 * shift by a fraction, turn slightly, shift by a whole pixel or leave room. It expects
 * PixelTurn::of to refuse the first three and to report the last two as not covering the
 * destination.
 */
#include "engine/PixelTurn.h"
#include "engine/GlDraw.h"
#include "engine/Nv12ToRgba.h"
#include "engine/ORVCompositor.h"
#include "engine/SharedGlContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace nv12torgbatest {
std::shared_ptr<video::PixelBuffer> patternedSource(int width, int height);
std::vector<uint8_t> drawnByTheProgram(const std::shared_ptr<video::PixelBuffer> &source,
    const core::AffineTransform &transform, int w, int h);
} // namespace nv12torgbatest

namespace {

// Width and height differ, so a quarter turn visibly swaps the destination's sides, giving 10 x 36
// instead of 36 x 10.
constexpr int kSourceWidth = 36, kSourceHeight = 10;

// A clip's own transform in its pixels, as a file's display matrix gives it, and whether it
// turns the picture a quarter (so the destination takes the source's height as its width).
struct Orientation {
    const char *name;
    // The matrix order is a, b, c, d, tx, ty, and it maps (x, y) to (a x + c y + tx, b x + d y +
    // ty).
    core::AffineTransform track;
    bool quarter;
};

const double w = kSourceWidth, h = kSourceHeight;
// Each translation brings the turned picture back to start at the origin. For example, quarter
// sends (x, y) to (h - y, x), so (0, 0) goes to (10, 0) and (36, 10) to (0, 36), filling 10 x 36.
const Orientation kOrientations[] = {
    {"upright", {1, 0, 0, 1, 0, 0}, false},
    {"quarter", {0, 1, -1, 0, h, 0}, true},
    {"half", {-1, 0, 0, -1, w, h}, false},
    {"threeQuarters", {0, -1, 1, 0, 0, w}, true},
    {"mirrored", {-1, 0, 0, 1, w, 0}, false},
    {"upsideDown", {1, 0, 0, -1, 0, h}, false},
    {"transposed", {0, 1, 1, 0, 0, 0}, true},
    {"turnedAndMirrored", {0, -1, -1, 0, h, w}, true},
};

class TurnedConversion : public testing::TestWithParam<Orientation> { };

} // namespace

// An exported frame the render transform only turns or mirrors is converted on the CPU and
// then turned: it must come out as the GL program draws it, every pixel where the program puts
// it (within the conversion's two steps).
TEST_P(TurnedConversion, PutsEveryPixelWhereTheProgramDrawsIt)
{
    const Orientation o = GetParam();
    // Only the four quarter orientations swap the sides.
    const int dw = o.quarter ? kSourceHeight : kSourceWidth;
    const int dh = o.quarter ? kSourceWidth : kSourceHeight;
    const core::AffineTransform transform
        = ORVCompositor::renderTransformFor({w, h}, o.track, {double(dw), double(dh)});
    const auto turn = PixelTurn::of(transform, kSourceWidth, kSourceHeight, dw, dh);
    ASSERT_TRUE(turn);
    // Each of these orientations moves whole pixels one to one, so a turn must exist and must fill
    // every destination pixel.
    ASSERT_TRUE(turn->coversDestination());

    if (!sharedGlContext())
        createSharedGlContext();
    // GL drawing needs the shared context held; it is released again before the CPU conversion and
    // turn, which run without it.
    ASSERT_TRUE(lockSharedGlContext());
    const auto source = nv12torgbatest::patternedSource(kSourceWidth, kSourceHeight);
    const std::vector<uint8_t> want = nv12torgbatest::drawnByTheProgram(source, transform, dw, dh);
    unlockSharedGlContext();

    std::vector<uint8_t> unturned(size_t(kSourceWidth) * kSourceHeight * 4);
    // Strides are in bytes, four per pixel, with rows packed and no gap between them.
    convertNv12ToRgba(*source, unturned.data(), kSourceWidth * 4);
    // The buffer is zero-filled so that any pixel the turn fails to write shows up as a
    // difference.
    std::vector<uint8_t> got(size_t(dw) * dh * 4, 0);
    turn->apply(unturned.data(), kSourceWidth * 4, got.data(), dw * 4);
    // wrong counts every byte that is off by more than 2, but only the first five are reported.
    // Byte i belongs to pixel (i / 4 mod dw, i / 4 / dw), channel i mod 4.
    int wrong = 0;
    for (size_t i = 0; i < got.size(); ++i)
        if (std::abs(int(got[i]) - int(want[i])) > 2 && wrong++ < 5)
            ADD_FAILURE() << "pixel " << i / 4 % dw << "," << i / 4 / dw << " channel " << i % 4
                          << ": " << int(got[i]) << " where the program gives " << int(want[i]);
    EXPECT_EQ(wrong, 0);
}

// Each instance is named after its orientation, such as .../quarter, instead of a number.
INSTANTIATE_TEST_SUITE_P(Orientations, TurnedConversion, testing::ValuesIn(kOrientations),
    [](const testing::TestParamInfo<Orientation> &info) { return std::string(info.param.name); });

TEST(PixelTurn, IsRefusedOrIncompleteWhereTheTransformDoesNotMoveWholePixelsOntoTheWhole)
{
    struct Case {
        const char *name;
        core::AffineTransform track;
        int width, height;
        bool turns, covers;
    };
    // Scaling, a half-pixel shift and a slight turn are refused. A whole-pixel shift and a 40 wide
    // frame are accepted but leave destination pixels unwritten, and only the identity onto 36 x
    // 10 covers the whole destination.
    const Case cases[] = {
        {"twice the size", {2, 0, 0, 2, 0, 0}, 72, 20, false, false},
        {"half a pixel along", {1, 0, 0, 1, 0.5, 0}, 36, 10, false, false},
        {"a slight turn", core::AffineTransform::makeRotation(0.1), 36, 10, false, false},
        {"a whole pixel along", {1, 0, 0, 1, 1, 0}, 36, 10, true, false},
        {"into a larger frame", {1, 0, 0, 1, 0, 0}, 40, 10, true, false},
        {"onto the whole", {1, 0, 0, 1, 0, 0}, 36, 10, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto turn = PixelTurn::of(
            ORVCompositor::renderTransformFor({w, h}, c.track, {double(c.width), double(c.height)}),
            kSourceWidth, kSourceHeight, c.width, c.height);
        EXPECT_EQ(turn.has_value(), c.turns);
        if (turn) {
            EXPECT_EQ(turn->coversDestination(), c.covers);
        }
    }
}
