/*
 * Checks the layout a merge uses: R4 rounds a side down to a multiple of four, and mergeLayout
 * turns a stored size, its preferred transform and a ratio mode into a render size, a centring
 * translation and notes. Modes 0, 1 and 2 give square, wide 16:9 and full frame, and any other
 * mode is square.
 */
#include "screens/camera/MergeLayout.h"

#include <gtest/gtest.h>

namespace {

// Maps x to 1080 - y and y to x, so a picture stored 1080 points high lands in 0..1080 after the
// turn.
const core::AffineTransform kQuarterTurn{0, 1, -1, 0, 1080, 0};

struct Case {
    const char *name;
    core::Size natural;
    core::AffineTransform preferred;
    int mode;
    core::Size render;
    core::Point move; // the centring translation
};

} // namespace

TEST(MergeLayout, R4TruncatesToAMultipleOfFour)
{
    // Truncation, not rounding: 3.99 gives 0 and 202.5 gives 200.
    const std::pair<double, int> cases[]
        = {{607.5, 604}, {1080, 1080}, {1081.9, 1080}, {3.99, 0}, {7, 4}, {202.5, 200}};
    for (const auto &[x, expected] : cases)
        EXPECT_EQ(R4(x), expected) << x;
}

TEST(MergeLayout, RenderSizeAndCentringForEachRatioMode)
{
    // Traced for "portrait wide": shown 1080 x 1920, the height is 1080 * 9 / 16 = 607.5, R4 makes
    // it 604, and centring moves up by (1920 - 604) / 2 = 658.
    const Case cases[] = {
        // A portrait recording of 1080 x 1920: stored 1920 x 1080 and turned a quarter.
        {"portrait square", {1920, 1080}, kQuarterTurn, 0, {1080, 1080}, {0, -420}},
        {"portrait wide", {1920, 1080}, kQuarterTurn, 1, {1080, 604}, {0, -658}},
        {"portrait full", {1920, 1080}, kQuarterTurn, 2, {1080, 1920}, {0, 0}},
        {"landscape square", {1920, 1080}, {}, 0, {1080, 1080}, {-420, 0}},
        {"landscape wide", {1920, 1080}, {}, 1, {1920, 1080}, {0, 0}},
        {"landscape full", {1920, 1080}, {}, 2, {1920, 1080}, {0, 0}},
        {"other modes are square", {1920, 1080}, {}, 7, {1080, 1080}, {-420, 0}},
        {"720p square", {1280, 720}, {}, 0, {720, 720}, {-280, 0}},
        // A 4:3 landscape picture is narrower than 16:9: it is centred with room at the sides.
        {"4:3 wide", {640, 480}, {}, 1, {852, 480}, {106, 0}},
        // Turned by half a turn, the picture is still landscape.
        {"upside down", {1280, 720}, {-1, 0, 0, -1, 1280, 720}, 0, {720, 720}, {-280, 0}},
    };
    for (const Case &c : cases) {
        const MergeLayout layout = mergeLayout(c.natural, c.preferred, c.mode);
        EXPECT_EQ(layout.renderSize, c.render) << c.name;
        EXPECT_EQ(layout.centring, core::AffineTransform::makeTranslation(c.move.x, c.move.y))
            << c.name;
        EXPECT_TRUE(layout.notes.isEmpty()) << c.name;
    }
}

TEST(MergeLayout, NotesASideThatIsNotAMultipleOfFour)
{
    const MergeLayout landscape = mergeLayout({1280, 718}, {}, 1);
    // The width is 718 * 16 / 9 = 1276.4, truncated to 1276; the height keeps 718, so a note is
    // made.
    EXPECT_EQ(landscape.renderSize, (core::Size{1276, 718}));
    EXPECT_EQ(landscape.notes,
        QStringList{"NOTE: The video output height 718.0 is not a multiple of 4, which may cause "
                    "a green line to appear at the edge of the video"});

    const MergeLayout portrait = mergeLayout({1280, 718}, {0, 1, -1, 0, 718, 0}, 0);
    // Shown 718 x 1280 and made square: the width keeps 718, and the height is R4(718) = 716.
    EXPECT_EQ(portrait.renderSize, (core::Size{718, 716}));
    EXPECT_EQ(portrait.notes,
        QStringList{"NOTE: The video output width 718.0 is not a multiple of 4, which may cause "
                    "a green line to appear at the edge of the video"});
}
