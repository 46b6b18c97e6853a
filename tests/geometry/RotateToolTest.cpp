#include "editor/QKTabBar.h"
#include "geometry/VideoRotateTool.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/ImageView.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/geometry/ToolScreen.h"
#include "tests/tools/ToolInput.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

const QSize kRotateStill(1920, 1080);
constexpr double kRotatePixelTolerance = 1;

struct RotateScreen : ToolScreen<VideoRotateTool> {
    explicit RotateScreen(QSize still = kRotateStill)
        : ToolScreen(still)
    {
    }

    // Taps one of the panel's turn and mirror buttons, named after its icon.
    bool tap(const char *name) const
    {
        // Buttons are found by object name, which matches their icon name.
        auto *button = tool->panel1->findChild<ui::Button *>(QString::fromLatin1(name));
        if (!button) {
            ADD_FAILURE() << "no button " << name;
            return false;
        }
        // A missing button is reported as a test failure and also returns false, so callers'
        // ASSERT_TRUE stops the test.
        return userinput::tap(button);
    }

    // Opens the ratio bar with the ratio button and taps the entry with `tag`.
    bool chooseRatio(long long tag) const
    {
        // The && stops at a failed tap, so the bar is only tapped once the ratio button opened it.
        return userinput::tap(tool->button2) && tapItemBar(tool->tabbar, tag);
    }

    // Drags the slider's thumb past the end of its track, to -1 or 1.
    void slideToEnd(bool right) const
    {
        ui::FloatSlider *slider = tool->slider;
        const QPoint thumb = slider->thumbRect().center().toPoint();
        // Dragging 5 pixels past the track's end pins the thumb at -1 or 1 whatever the slider's
        // width.
        userinput::drag(slider, thumb, QPoint(right ? slider->width() + 5 : -5, thumb.y()));
    }

    // The label ends in a degree sign, which chopped(1) drops, e.g. "-22.5°" reads as -22.5.
    float labelDegrees() const { return tool->label->text().chopped(1).toFloat(); }
};

TEST(RotateTool, ATurnLeftKeepsTheWholeTurnedPicture)
{
    RotateScreen screen;
    ASSERT_TRUE(screen.tap("rotatel"));
    // The preview turns a quarter counter-clockwise and grows to fill the upright rectangle:
    // 439 points high where the picture was 355 wide.
    const QPointF right = screen.editor.previewImg()->transform().map(QPointF(1, 0));
    // The x axis maps straight up (negative y on screen), which is a counter-clockwise quarter
    // turn scaled by 439/355.
    EXPECT_NEAR(right.x(), 0, 1e-6);
    EXPECT_NEAR(right.y(), -439.0 / 355, 1e-4);
    const std::shared_ptr<EditCmd> cmd = screen.editor.apply();
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->cmdtype, EditCmd::kTransform);
    EXPECT_EQ(cmd->rst, 1);
    EXPECT_EQ(cmd->beforeds, (core::Size{1920, 1080}));
    EXPECT_NEAR(cmd->croprc.width(), 1080, kRotatePixelTolerance);
    EXPECT_NEAR(cmd->croprc.height(), 1920, kRotatePixelTolerance);
    // Turning alone records no straightening angle.
    EXPECT_EQ(cmd->angle, 0);
}

TEST(RotateTool, MirrorsAndTurnsCombine)
{
    struct Case {
        std::vector<const char *> taps;
        int rst;
        int hst;
        int vst;
    };
    // Each row lists the taps and the rst, hst, vst they must record. A mirror then a turn is
    // stored as the turn with the other mirror. Two mirrors make a half turn, and four right turns
    // cancel out.
    const Case cases[] = {
        {{"fliph"}, 0, 1, 0},
        {{"fliph", "rotatel"}, 1, 0, 1},
        {{"flipv", "rotater"}, 3, 1, 0},
        {{"fliph", "fliph"}, 0, 0, 0},
        {{"fliph", "flipv"}, 2, 0, 0},
        {{"rotater", "rotater", "rotater", "rotater"}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // A new screen for each case, so the taps of one case never add to the next.
        RotateScreen screen;
        for (const char *name : c.taps)
            ASSERT_TRUE(screen.tap(name));
        const std::shared_ptr<EditCmd> cmd = screen.editor.apply();
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->rst, c.rst) << c.taps.size() << " taps, first " << c.taps[0];
        EXPECT_EQ(cmd->hst, c.hst) << c.taps.size() << " taps, first " << c.taps[0];
        EXPECT_EQ(cmd->vst, c.vst) << c.taps.size() << " taps, first " << c.taps[0];
    }
}

TEST(RotateTool, TheSliderStraightensUpToFortyFiveDegreesEitherWay)
{
    RotateScreen screen;
    screen.slideToEnd(true);
    EXPECT_EQ(screen.tool->label->text(), QStringLiteral("45.0\u00b0"));
    // The right end shows +45 degrees but stores -π/4: label and ialpha have opposite signs.
    EXPECT_FLOAT_EQ(screen.tool->ialpha, float(-std::numbers::pi / 4));
    screen.slideToEnd(false);
    EXPECT_EQ(screen.tool->label->text(), QStringLiteral("-45.0\u00b0"));
    EXPECT_FLOAT_EQ(screen.tool->ialpha, float(std::numbers::pi / 4));

    ASSERT_TRUE(dragSlider(screen.tool->slider, -0.5f));
    EXPECT_NEAR(screen.labelDegrees(), -22.5, 0.2);
    // 0.3927 is π/8, the 22.5 degrees of the label, with the opposite sign.
    EXPECT_NEAR(screen.tool->ialpha, 0.3927, 0.004);
    // Reset is enabled once anything differs from the start state.
    EXPECT_TRUE(screen.tool->button1->isEnabled());
}

TEST(RotateTool, ASquareStraightenedKeepsTheSquareTheTurnedPictureCovers)
{
    RotateScreen screen;
    ASSERT_TRUE(screen.chooseRatio(2)); // "1:1"
    EXPECT_EQ(screen.tool->button2->title(), QStringLiteral("Ratio: 1:1"));
    ASSERT_TRUE(dragSlider(screen.tool->slider, 0.2f)); // about 9 degrees
    const float angle = screen.tool->ialpha;
    const double a = std::fabs(angle);
    ASSERT_GT(a, 0.1);
    // Apply closes the tool.
    const std::shared_ptr<EditCmd> cmd = screen.editor.apply();
    ASSERT_NE(cmd, nullptr);
    // A square of side d turned by a is covered by a square of side d (cos a + sin a).
    const double side = 1080 / (std::cos(a) + std::sin(a));
    EXPECT_NEAR(cmd->croprc.width(), side, kRotatePixelTolerance);
    EXPECT_NEAR(cmd->croprc.height(), side, kRotatePixelTolerance);
    EXPECT_FLOAT_EQ(cmd->angle, angle);
}

TEST(RotateTool, ATurnStartsTheStraighteningAndTheRatioOver)
{
    RotateScreen screen;
    ASSERT_TRUE(screen.chooseRatio(5)); // "16:9"
    ASSERT_TRUE(dragSlider(screen.tool->slider, 0.3f));
    ASSERT_TRUE(screen.tap("rotatel"));
    EXPECT_EQ(screen.tool->slider->value(), 0);
    EXPECT_EQ(screen.tool->label->text(), QStringLiteral("0.0\u00b0"));
    // The turn also returns the scale to 1, as well as the angle, slider and label.
    EXPECT_EQ(screen.tool->ialpha, 0);
    EXPECT_EQ(screen.tool->iscale, 1);
    EXPECT_EQ(screen.tool->button2->title(), QStringLiteral("Ratio: original"));
    // With the ratio back to original, the whole turned picture, 1080 x 1920, is kept.
    const core::Rect kept = screen.tool->getcroprc();
    EXPECT_NEAR(kept.width(), 1080, kRotatePixelTolerance);
    EXPECT_NEAR(kept.height(), 1920, kRotatePixelTolerance);
}

TEST(RotateTool, ResetReturnsToTheStartState)
{
    RotateScreen screen;
    EXPECT_FALSE(screen.tool->button1->isEnabled());
    ASSERT_TRUE(screen.tap("rotater"));
    ASSERT_TRUE(screen.tap("flipv"));
    ASSERT_TRUE(dragSlider(screen.tool->slider, -0.4f));
    ASSERT_TRUE(userinput::tap(screen.tool->button1));
    EXPECT_EQ(screen.tool->rst, 0);
    EXPECT_EQ(screen.tool->hst, 0);
    EXPECT_EQ(screen.tool->vst, 0);
    EXPECT_EQ(screen.tool->ialpha, 0);
    EXPECT_FALSE(screen.tool->button1->isEnabled());
    EXPECT_TRUE(screen.editor.previewImg()->transform().isIdentity());
}

TEST(RotateTool, ARegionBelowTwoPixelsIsNotApplied)
{
    // A 1 x 1 still leaves nothing to apply, so no command is returned and none is left to undo.
    RotateScreen screen(QSize(1, 1));
    EXPECT_EQ(screen.editor.apply(), nullptr);
    EXPECT_FALSE(screen.editor.cmd()->canUndo());
}

TEST(RotateTool, ClosingTakesItsViewsAwayAndStraightensThePreview)
{
    RotateScreen screen;
    ASSERT_TRUE(screen.tap("rotatel"));
    // QPointer becomes null when its widget is destroyed, so these show whether closing removed
    // the crop rectangle and the ratio bar.
    QPointer<QWidget> rect = screen.tool->pc.data();
    QPointer<QWidget> bar = screen.tool->tabbar.data();
    ASSERT_TRUE(rect && bar);
    screen.editor.cancel();
    // The views may be scheduled for deletion rather than deleted at once, so pending deletes are
    // run before the pointers are checked.
    testsupport::runDeferredDeletes();
    EXPECT_TRUE(rect.isNull());
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(screen.editor.previewImg()->transform().isIdentity());
}

} // namespace
