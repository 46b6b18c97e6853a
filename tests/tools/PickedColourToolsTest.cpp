/*
 * Tests the keep-colour and recolour tools on a small editor without the main screen, driving them
 * with taps on the preview and on segment controls. Each test builds the editor over a half-red,
 * half-blue picture, may seed a slot of its record, opens a tool by tag, 0 for keep and 1 for
 * recolour, and checks the tool's working parameters, its page widgets and the command that
 * apply() returns. A slot's benable holds 1 for on and 2 for off, and the record's bcolor tells
 * which picking tool was applied last.
 */
#include "platform/gpu/ImageView.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/PillSegmentedControl.h"
#include "platform/ui/ValueTrackingSlider.h"
#include "tests/UserInput.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolFixtures.h"
#include "tests/tools/ToolInput.h"
#include "tools/ColorPanel.h"
#include "tools/ReColorPanel.h"
#include "tools/VideoKeepColorTool.h"
#include "tools/VideoReColorTool.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A tap on the preview over picture pixel `pixel`.
void tapPixel(StandInEditor &editor, QPointF pixel)
{
    // touchForPixel maps a picture pixel to a point on the GPU preview, so the tap lands on that
    // pixel whatever the preview's scale.
    userinput::tap(editor.previewGPU(), touchForPixel(editor, pixel).toPoint());
}

// The tolerance is 12, against 14 in the main-screen tests.
bool isGreyPixel(const QColor &c)
{
    return std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12;
}

TEST(VideoKeepColorTool, KeepsThePickedRedAndTurnsBlueGrey)
{
    StandInEditor editor(halfRedHalfBlue());
    auto *tool = dynamic_cast<VideoKeepColorTool *>(editor.open(0));
    ASSERT_NE(tool, nullptr);
    auto *page = qobject_cast<ColorPanel *>(tool->dp[0]);
    EXPECT_FALSE(page->vv1->isHidden()); // the prompt, until a colour is picked
    EXPECT_TRUE(page->slider->isHidden());

    // Pixel (8, 18) lies in the red half; a first pick sets range 0.18, which the label shows as
    // "+18".
    tapPixel(editor, QPointF(8, 18));
    const QImage shown = editor.nextShownFrame();
    EXPECT_EQ(page->bshow, 1);
    EXPECT_FLOAT_EQ(page->range, 0.18f);
    EXPECT_EQ(page->tt->text(), QStringLiteral("+18"));
    EXPECT_TRUE(page->vv1->isHidden());
    EXPECT_EQ(page->color1(), QColor(255, 0, 0));

    const QColor left = colourAt(shown, 0.25, 0.5);
    const QColor right = colourAt(shown, 0.75, 0.5);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.green(), 60);
    EXPECT_TRUE(isGreyPixel(right)) << right.name().toStdString();

    // apply() returns the recorded command: mode 1, slot c1 on, with range 0.18 and red 1 on a 0
    // to 1 scale.
    const std::shared_ptr<EditCmd> cmd = editor.apply();
    EXPECT_EQ(cmd->cp.bcolor, 1);
    EXPECT_EQ(cmd->cp.c1.benable, 1);
    EXPECT_FLOAT_EQ(cmd->cp.c1.range, 0.18f);
    EXPECT_FLOAT_EQ(cmd->cp.c1.cc.r, 1);
}

TEST(VideoKeepColorTool, OffAndOnStoreTwoAndOneAndAPickLeavesAnOffSlotOff)
{
    StandInEditor editor(halfRedHalfBlue());
    // Seeds slot 2 with blue, range 0.3 and on, so its page opens on segment 1 with the label
    // "+30".
    editor.record.c2 = colorcc{{0, 0, 1}, 0.3f, 1};
    auto *tool = dynamic_cast<VideoKeepColorTool *>(editor.open(0));
    auto *page = qobject_cast<ColorPanel *>(tool->dp[1]);
    EXPECT_EQ(page->btn1->selectedSegmentIndex(), 1);
    EXPECT_EQ(page->tt->text(), QStringLiteral("+30"));

    // The second page, where a finger switches the slot off, on and off again.
    ASSERT_TRUE(tapSegment(tool->seg, 1));
    ASSERT_TRUE(tapSegment(page->btn1, 0));
    // Segment 0 switches the slot off, stored as 2; segment 1 switches it back on as 1.
    EXPECT_EQ(tool->param->param.c2.benable, 2);
    ASSERT_TRUE(tapSegment(page->btn1, 1));
    EXPECT_EQ(tool->param->param.c2.benable, 1);
    ASSERT_TRUE(tapSegment(page->btn1, 0));

    // Picking on the second page replaces the colour and leaves the slot off.
    tapPixel(editor, QPointF(8, 18));
    // The pick replaced the colour with red but kept the off state and the range 0.3 rather than
    // the 0.18 of a first pick.
    EXPECT_EQ(tool->param->param.c2.benable, 2);
    EXPECT_FLOAT_EQ(tool->param->param.c2.cc.r, 1);
    EXPECT_FLOAT_EQ(tool->param->param.c2.cc.b, 0);
    EXPECT_FLOAT_EQ(tool->param->param.c2.range, 0.3f);
}

TEST(VideoReColorTool, FirstPickTurnsTheRedHalfByAQuarterOfTheHueCircle)
{
    StandInEditor editor(halfRedHalfBlue());
    auto *tool = dynamic_cast<VideoReColorTool *>(editor.open(1));
    ASSERT_NE(tool, nullptr);
    EXPECT_FLOAT_EQ(tool->barheight(), 205);
    EXPECT_EQ(tool->panel1->height(), 205);
    auto *page = qobject_cast<ReColorPanel *>(tool->dp[0]);
    EXPECT_EQ(page->height(), 155);
    // The hue slider stays hidden until a colour is picked.
    EXPECT_TRUE(page->slider1->isHidden());

    tapPixel(editor, QPointF(8, 18));
    const QImage shown = editor.nextShownFrame();
    EXPECT_EQ(tool->param->param.rc1.benable, 1);
    EXPECT_FLOAT_EQ(tool->param->param.rc1.range, 0.18f);
    // A first pick sets a hue shift of 0.5 and a saturation shift of 0.
    EXPECT_FLOAT_EQ(tool->param->param.rc1.th, 0.5f);
    EXPECT_FLOAT_EQ(tool->param->param.rc1.ts, 0);
    EXPECT_FALSE(page->slider1->isHidden());
    EXPECT_TRUE(page->slider3->isHidden());

    const int hue = colourAt(shown, 0.25, 0.5).hue();
    // Hue near 90 or 270: a quarter turn either way from red at 0.
    EXPECT_LT(std::min(std::abs(hue - 90), std::abs(hue - 270)), 20) << hue;
    const QColor right = colourAt(shown, 0.75, 0.5);
    EXPECT_GT(right.blue(), 200); // the unpicked blue stays

    // A later pick keeps the hue the user set.
    ASSERT_TRUE(dragSlider(page->slider1, -0.3f));
    const float hueShift = page->slider1->value();
    EXPECT_NEAR(hueShift, -0.3f, 0.005f);
    EXPECT_EQ(page->tt->text(), QStringLiteral("+18")); // only the range moves the label
    // Picking again with the slider at about -0.3 must not reset the hue shift to 0.5.
    tapPixel(editor, QPointF(8, 18));
    EXPECT_FLOAT_EQ(tool->param->param.rc1.th, hueShift);
    EXPECT_EQ(editor.apply()->cp.bcolor, 2);
}

TEST(VideoReColorTool, OffAndOnResendTheWholeSlotWithTwoAndOne)
{
    StandInEditor editor(halfRedHalfBlue());
    // Red, range 0.25, on, then -0.3, which slider1 shows, and two further values that the taps
    // must carry along unchanged.
    const recolorcc slot{{1, 0, 0}, 0.25f, 1, -0.3f, 0.2f, 0.1f};
    editor.record.rc3 = slot;
    auto *tool = dynamic_cast<VideoReColorTool *>(editor.open(1));
    ASSERT_NE(tool, nullptr);
    auto *page = qobject_cast<ReColorPanel *>(tool->dp[2]);
    ASSERT_TRUE(tapSegment(tool->seg, 2));
    EXPECT_EQ(page->btn1->selectedSegmentIndex(), 1);
    EXPECT_FLOAT_EQ(page->slider1->value(), -0.3f);

    struct Case {
        int segment;
        int benable;
    };
    // Each tap must resend the whole seeded slot with only benable changed: off 2, on 1, off 2.
    for (const Case c : {Case{0, 2}, Case{1, 1}, Case{0, 2}}) {
        SCOPED_TRACE(c.segment);
        ASSERT_TRUE(tapSegment(page->btn1, c.segment));
        recolorcc expected = slot;
        expected.benable = c.benable;
        EXPECT_EQ(tool->param->param.rc3, expected);
    }
    // The last tap left the slot off, so the applied slot carries 2.
    EXPECT_EQ(editor.apply()->cp.rc3.benable, 2);
}

TEST(PickedColourTools, TheModeOfTheToolAppliedLastWins)
{
    StandInEditor editor(halfRedHalfBlue());
    editor.open(0);
    tapPixel(editor, QPointF(8, 18));
    editor.apply();
    EXPECT_EQ(editor.record.bcolor, 1);
    editor.open(1);
    editor.apply();
    EXPECT_EQ(editor.record.bcolor, 2);
    EXPECT_EQ(editor.record.c1.benable, 1); // the keep slots stay, without effect
    editor.open(0);
    editor.apply();
    EXPECT_EQ(editor.record.bcolor, 1);
}

} // namespace
