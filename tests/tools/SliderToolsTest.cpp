/*
 * Drives the slider colour tools as a user would. Each tool is opened by item number in a
 * StandInEditor, its segmented control is tapped and its sliders are dragged. The tests then check
 * the ColorParam record held by the tool's param, the labels, where the pages slide, and what
 * apply and cancel leave in the editor. Reports for tags or segments that no control offers go
 * straight to changeSlide_tag or selectedSegment. Two tests build a tool with createColorTool
 * without opening it, to check the state before setup or with no editor.
 */
#include "platform/ui/Animation.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/SegmentedControl.h"
#include "shared/ViewTranslation.h"
#include "tests/TestSupport.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolInput.h"
#include "tools/ColorTools.h"
#include "tools/SlidePanel.h"
#include "tools/SliderColorTool.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

SliderColorTool *sliderTool(VideoToolBase *tool)
{
    return dynamic_cast<SliderColorTool *>(tool);
}

// Returns the entry of dp at index as a SlidePanel, or null when index is out of range or the
// entry has another type.
SlidePanel *page(SliderColorTool *tool, int index)
{
    return qobject_cast<SlidePanel *>(tool->dp.value(index));
}

TEST(SliderTools, RouteEachPageToItsRecordField)
{
    struct Case {
        long long item;
        int tag;
        float ColorParam::*field;
    };
    // Item 3 routes tags 0 to 2 to bri, sat and hue, and item 4 routes them to rm, gm and bm. Item
    // 8 has only con, and item 9 has temp and tint. Out-of-range tags land on hue for item 3, bm
    // for item 4 and temp for item 9.
    const Case cases[] = {
        {3, 0, &ColorParam::bri},
        {3, 1, &ColorParam::sat},
        {3, 2, &ColorParam::hue},
        {3, 7, &ColorParam::hue}, // a stray tag goes to the last page
        {4, 0, &ColorParam::rm},
        {4, 1, &ColorParam::gm},
        {4, 2, &ColorParam::bm},
        {4, -1, &ColorParam::bm},
        {8, 0, &ColorParam::con},
        {9, 0, &ColorParam::temp},
        {9, 1, &ColorParam::tint},
        {9, 4, &ColorParam::temp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " tag " << c.tag);
        StandInEditor editor(flatPicture(Qt::gray));
        SliderColorTool *tool = sliderTool(editor.open(c.item));
        ASSERT_NE(tool, nullptr);
        if (c.tag >= 0 && c.tag < tool->dp.size()) {
            // A finger chooses the page and moves its slider.
            ASSERT_TRUE(tapSegment(tool->seg, c.tag));
            ASSERT_TRUE(dragSlider(page(tool, c.tag)->slider(), 0.126f));
        } else {
            // No page carries this tag, so only code can report it.
            tool->changeSlide_tag(0.126f, c.tag);
        }
        // 0.126 rounds to 0.13 and every other field must stay zero, so one misrouted page fails
        // the comparison.
        ColorParam expected{};
        expected.*c.field = 0.13f;
        EXPECT_EQ(tool->param->param, expected);
    }
}

TEST(SliderTools, ContrastIgnoresTagsOfOtherPages)
{
    StandInEditor editor(flatPicture(Qt::gray));
    SliderColorTool *tool = sliderTool(editor.open(8));
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->dp.size(), 1);
    // Tag 1 has no page in the one-page contrast tool, so the record must stay all zero.
    tool->changeSlide_tag(0.5f, 1);
    EXPECT_EQ(tool->param->param, ColorParam{});
}

TEST(SliderTools, OpenAtTheRecordsValuesAndApplyThemUnchanged)
{
    StandInEditor editor(flatPicture(Qt::gray));
    editor.record.bri = 0.25f;
    editor.record.hue = -0.37f;
    SliderColorTool *tool = sliderTool(editor.open(3));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->toolname(), QStringLiteral("HSB"));
    EXPECT_FLOAT_EQ(page(tool, 0)->slider()->value(), 0.25f);
    // Labels show hundredths as signed whole numbers: 0.25 reads +25, -0.37 reads -37, and zero
    // has no sign.
    EXPECT_EQ(page(tool, 0)->tt()->text(), QStringLiteral("+25"));
    EXPECT_EQ(page(tool, 1)->tt()->text(), QStringLiteral("0"));
    EXPECT_EQ(page(tool, 2)->tt()->text(), QStringLiteral("-37"));

    const ColorParam before = editor.record;
    // Applying without a slider move must record a colour command carrying exactly the opened
    // values, and the history then holds one command.
    const std::shared_ptr<EditCmd> cmd = editor.apply();
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->cmdtype, EditCmd::kColor);
    EXPECT_EQ(cmd->cp, before);
    EXPECT_EQ(editor.cmd()->cmdlist.size(), 1u);
}

TEST(SliderTools, ASliderMoveIsRoundedIntoTheRecordAndLabelled)
{
    StandInEditor editor(flatPicture(Qt::gray));
    SliderColorTool *tool = sliderTool(editor.open(4));
    ASSERT_NE(tool, nullptr);
    SlidePanel *green = page(tool, 1);
    ASSERT_TRUE(tapSegment(tool->seg, 1));
    // -0.005 is half a hundredth; it rounds away from zero to -0.01, labelled -1.
    ASSERT_TRUE(dragSlider(green->slider(), -0.005f));
    EXPECT_EQ(green->tt()->text(), QStringLiteral("-1"));
    EXPECT_FLOAT_EQ(tool->param->param.gm, -0.01f);
    // The slider keeps what the user set, between two hundredths.
    EXPECT_NEAR(green->slider()->value(), -0.01f, 0.005f);
    EXPECT_NE(green->slider()->value(), tool->param->param.gm);
}

TEST(SliderTools, BrightnessRaisesThePreviewAndCancelLeavesTheEditorAlone)
{
    StandInEditor editor(flatPicture(QColor(100, 100, 100)));
    SliderColorTool *tool = sliderTool(editor.open(3));
    ASSERT_NE(tool, nullptr);
    // Flat grey 100 measures about 100, and brightness 0.5 must lift the shown frame's mean by
    // more than 30.
    const double before = meanLevel(editor.nextShownFrame());
    ASSERT_TRUE(dragSlider(page(tool, 0)->slider(), 0.5f));
    const double after = meanLevel(editor.nextShownFrame());
    EXPECT_NEAR(before, 100, 2);
    EXPECT_GT(after, before + 30);

    editor.cancel();
    // Cancel must not write the moved value back: the record stays zero and no command is added.
    EXPECT_EQ(editor.record, ColorParam{});
    EXPECT_TRUE(editor.cmd()->cmdlist.empty());
}

TEST(ColorToolFrame, PanelSitsAtTheBottomAndPagesSlideAcrossTheScreen)
{
    StandInEditor editor(flatPicture(Qt::gray));
    SliderColorTool *tool = sliderTool(editor.open(3));
    ASSERT_NE(tool, nullptr);
    const int w = editor.rootView()->width();
    // 667 - 110 = 557, so the 110-high panel ends at the bottom of the 667-high root view and
    // spans its full width w.
    EXPECT_EQ(tool->panel1->geometry(), QRect(0, 667 - 110, w, 110));
    EXPECT_EQ(tool->seg->titleAt(0), QStringLiteral("BRIGHTNESS"));
    EXPECT_EQ(viewTranslation(tool->dp[1]), QPointF(-w, 0));

    // A tap on the third segment brings page 2 in from the right and pushes page 0 left.
    ASSERT_TRUE(tapSegment(tool->seg, 2));
    EXPECT_EQ(tool->segind, 2);
    EXPECT_EQ(viewTranslation(tool->dp[2]), QPointF(0, 0));
    EXPECT_EQ(viewTranslation(tool->dp[0]), QPointF(-w, 0));
    EXPECT_EQ(tool->dp[2]->pos(), QPoint(0, 45));

    // Back to page 0: it comes in from the left, page 2 leaves to the right.
    ASSERT_TRUE(tapSegment(tool->seg, 0));
    EXPECT_EQ(tool->segind, 0);
    EXPECT_EQ(viewTranslation(tool->dp[0]), QPointF(0, 0));
    EXPECT_EQ(viewTranslation(tool->dp[2]), QPointF(w, 0));
}

TEST(ColorToolFrame, ReselectingOrAPagePastTheLastChangesNothing)
{
    StandInEditor editor(flatPicture(Qt::gray));
    SliderColorTool *tool = sliderTool(editor.open(9));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tapSegment(tool->seg, 0)); // the current page again
    EXPECT_EQ(tool->segind, 0);
    EXPECT_EQ(viewTranslation(tool->dp[0]), QPointF(0, 0));
    EXPECT_EQ(viewTranslation(tool->dp[1]), QPointF(-editor.rootView()->width(), 0));
    // A segment the control does not have: only code can ask for it.
    tool->seg->setSelectedSegmentIndex(5); // ignored by the control itself
    // Index 5 is past item 9's last page, so the current page stays 0.
    tool->selectedSegment();
    EXPECT_EQ(tool->segind, 0);
}

TEST(ColorToolFrame, ReportsBeforeTheRecordExistsAreIgnored)
{
    StandInEditor editor(flatPicture(Qt::gray));
    const std::unique_ptr<VideoToolBase> base = createColorTool(3, &editor);
    auto *tool = sliderTool(base.get());
    ASSERT_NE(tool, nullptr);
    // createColorTool does not run setup, so param is still null and the report must be dropped.
    tool->changeSlide_tag(0.5f, 0);
    EXPECT_EQ(tool->param, nullptr);
    EXPECT_EQ(tool->nowCmd()->cp, ColorParam{});
}

TEST(ColorToolFrame, WithoutAnEditorTheRecordIsAllZero)
{
    const std::unique_ptr<VideoToolBase> base = createColorTool(9, nullptr);
    auto *tool = sliderTool(base.get());
    // With a null editor, setup and cleanup still run, the record starts all zero and getrc
    // answers the unit rectangle.
    tool->setup();
    tool->changeSlide_tag(0.3f, 1);
    const std::shared_ptr<EditCmd> cmd = tool->nowCmd();
    EXPECT_EQ(cmd->cmdtype, EditCmd::kColor);
    EXPECT_FLOAT_EQ(cmd->cp.tint, 0.3f);
    EXPECT_EQ(tool->getrc(), core::Rect(0, 0, 1, 1));
    tool->cleanup();
}

TEST(ColorToolFrame, CancellingDuringTheSlideInIsSafe)
{
    // Real animations are used here so the panel is still moving when the tool is cancelled;
    // instant animations are restored at the end for the other tests.
    ui::Animation::setInstant(false);
    {
        StandInEditor editor(flatPicture(Qt::gray));
        QPointer<QWidget> panel;
        {
            SliderColorTool *tool = sliderTool(editor.open(3));
            panel = tool->panel1;
            editor.cancel(); // the tool is gone while its panel still slides
        }
        // The events run until the sliding panel has been destroyed.
        testsupport::runEventsUntil([&panel] { return panel.isNull(); });
        EXPECT_TRUE(panel.isNull());
    }
    ui::Animation::setInstant(true);
}

TEST(ColorToolFrame, GetrcFitsThePictureIntoThePreviewRectangle)
{
    StandInEditor editor(flatPicture(Qt::gray, QSize(1280, 720)));
    SliderColorTool *tool = sliderTool(editor.open(3));
    // 375 x 667 screen: prc (10, 98, 355, 449).
    EXPECT_EQ(editor.prc(), core::Rect(10, 98, 355, 449));
    // prc is 375 - 20 wide and 667 - 88 - 110 - 20 = 449 high. 1280 x 720 scaled by 355 / 1280 is
    // 199.6875 high, and centring it gives 98 + (449 - 199.6875) / 2 = 222.65625.
    EXPECT_EQ(tool->getrc(), core::Rect(10, 222.65625, 355, 199.6875));
}

TEST(VideoToolBase, DefaultsOfTheInterface)
{
    VideoToolBase tool;
    EXPECT_EQ(tool.toolname(), QStringLiteral("Base"));
    // The base bar is 100 high, while the prc above implies 110 for the slider tools.
    EXPECT_FLOAT_EQ(tool.barheight(), 100);
    EXPECT_EQ(tool.nowCmd(), nullptr);
    EXPECT_EQ(tool.editor(), nullptr);
}

} // namespace
