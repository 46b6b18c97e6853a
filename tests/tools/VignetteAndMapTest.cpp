#include "platform/ui/ColorPickerView.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolFixtures.h"
#include "tests/tools/ToolInput.h"
#include "tools/ColorButton.h"
#include "tools/JWColorPickerViewController2.h"
#include "tools/SlidePanel.h"
#include "tools/VideoMapTool.h"
#include "tools/VideoVigTool.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// dp holds guarded pointers, so value() yields null past the end or for a destroyed page, and
// qobject_cast yields null for anything that is not a SlidePanel.
SlidePanel *page(ColorToolFrame *tool, int index)
{
    return qobject_cast<SlidePanel *>(tool->dp.value(index));
}

// A user's drag of a page's slider to `value`, after a tap on the page's segment.
void drag(ColorToolFrame *tool, int index, float value)
{
    // The segment is tapped first so that the page holding this slider is the one on screen.
    ASSERT_TRUE(tapSegment(tool->seg, index));
    ASSERT_TRUE(dragSlider(page(tool, index)->slider(), value));
}

// A finger can set a slider only to the nearest point it can touch, within half a hundredth.
constexpr float kFinger = 0.005f;

// The vignette tool's colour page and its button, tapped; returns the picker it opens.
JWColorPickerViewController2 *openPicker(
    StandInEditor &editor, ColorToolFrame *tool, QWidget *button)
{
    // Only a tool with more than two segments has a page at segment 2 to switch to; the map tool's
    // single segment is left as it is.
    if (tool->seg->count() > 2 && !tapSegment(tool->seg, 2))
        return nullptr;
    if (!userinput::tap(button))
        return nullptr;
    return presentedPicker(&editor);
}

// True once the editor presents no screen any more, as runEventsUntil reports it.
bool closed(StandInEditor &editor)
{
    return testsupport::runEventsUntil([&editor] { return !editor.presentedViewController(); });
}

// The labels +50 and +75 stand for a start of 0.5 and an end of 0.75. On the flat 200 grey
// picture, the centre stays within 3 of 200 while a corner drops below 100.
TEST(VideoVigTool, OpensWithABlackVignetteThatDarkensTheCornersOnly)
{
    StandInEditor editor(flatPicture(QColor(200, 200, 200), QSize(64, 64)));
    auto *tool = dynamic_cast<VideoVigTool *>(editor.open(5));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(page(tool, 0)->tt()->text(), QStringLiteral("+50"));
    EXPECT_EQ(page(tool, 1)->tt()->text(), QStringLiteral("+75"));
    EXPECT_FLOAT_EQ(page(tool, 1)->slider()->minimumValue(), 0);
    EXPECT_EQ(tool->btn1->backgroundColor(), QColor(Qt::black));
    const QImage shown = editor.nextShownFrame();
    EXPECT_NEAR(colourAt(shown, 0.5, 0.5).red(), 200, 3);
    EXPECT_LT(colourAt(shown, 0.01, 0.01).red(), 100);

    // The whole working record is handed over, so an untouched tool still switches the vignette
    // on, with its default range and the all-zero colour.
    const ColorParam cp = editor.apply()->cp;
    EXPECT_EQ(cp.bvig, 1);
    EXPECT_FLOAT_EQ(cp.start, 0.5f);
    EXPECT_FLOAT_EQ(cp.end, 0.75f);
    EXPECT_EQ(cp.vigcolor, colorbase{});
}

TEST(VideoVigTool, StartAndEndPushEachOtherAndNeverMeet)
{
    struct Case {
        int page;
        float to;
        float start; // the record afterwards
        float end;
        float startSlider;
        float endSlider;
    };
    // Worked case: dragging start to 0.8 passes the end of 0.75, so the end is pushed to 0.82,
    // keeping a gap of 0.02. In the last case, 0.754 is recorded as 0.75, which lands on the end,
    // so the end moves to 0.77 while the slider itself stays near 0.754.
    const Case cases[] = {
        {0, 0.8f, 0.8f, 0.82f, 0.8f, 0.82f}, {1, 0.4f, 0.38f, 0.4f, 0.38f, 0.4f},
        {0, 0.6f, 0.6f, 0.75f, 0.6f, 0.75f}, // below the end: no push
        {0, 1.0f, 0.98f, 1.0f, 0.98f, 1.0f}, // start stops at 0.98
        {1, 0.0f, 0.0f, 0.02f, 0.0f, 0.02f}, // end stops at 0.02
        {0, 0.754f, 0.75f, 0.77f, 0.754f, 0.77f}, // rounds onto the end: pushed too
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " to " << c.to);
        StandInEditor editor(flatPicture(Qt::gray));
        auto *tool = dynamic_cast<VideoVigTool *>(editor.open(5));
        drag(tool, c.page, c.to);
        EXPECT_FLOAT_EQ(tool->param->param.start, c.start);
        EXPECT_FLOAT_EQ(tool->param->param.end, c.end);
        // Sliders are compared within kFinger, because the drag reaches only the nearest point it
        // can touch.
        EXPECT_NEAR(page(tool, 0)->slider()->value(), c.startSlider, kFinger);
        EXPECT_NEAR(page(tool, 1)->slider()->value(), c.endSlider, kFinger);
        EXPECT_LT(tool->param->param.start, tool->param->param.end);
    }
}

TEST(VideoVigTool, AVignetteAlreadyOnKeepsItsValuesAndAPickedColourApplies)
{
    StandInEditor editor(flatPicture(Qt::gray));
    // A record that already has a vignette must open with these values, not the tool's defaults;
    // 0.2 shows as +20 and the colour {0, 0, 1} as blue.
    editor.record.bvig = 1;
    editor.record.start = 0.2f;
    editor.record.end = 0.3f;
    editor.record.vigcolor = {0, 0, 1};
    auto *tool = dynamic_cast<VideoVigTool *>(editor.open(5));
    EXPECT_EQ(page(tool, 0)->tt()->text(), QStringLiteral("+20"));
    EXPECT_EQ(tool->color1, QColor(0, 0, 255));
    JWColorPickerViewController2 *picker = openPicker(editor, tool, tool->btn1);
    ASSERT_NE(picker, nullptr);
    pickRed(picker->colorPickerView());
    ASSERT_TRUE(tapSave(picker));
    ASSERT_TRUE(closed(editor));
    EXPECT_EQ(tool->btn1->backgroundColor(), QColor(255, 0, 0));
    EXPECT_EQ(tool->param->param.vigcolor, (colorbase{1, 0, 0}));

    // A colour chosen and then cancelled changes nothing.
    picker = openPicker(editor, tool, tool->btn1);
    ASSERT_NE(picker, nullptr);
    pickWhite(picker->colorPickerView());
    ASSERT_TRUE(tapCancel(picker));
    ASSERT_TRUE(closed(editor));
    EXPECT_EQ(tool->btn1->backgroundColor(), QColor(255, 0, 0));
    EXPECT_EQ(tool->param->param.vigcolor, (colorbase{1, 0, 0}));
}

// The ramp runs dark to bright from left to right. Mapped onto black to red, the left edge stays
// under 20 red, the middle is near 128 and the right edge goes over 235, with green and blue kept
// low throughout.
TEST(VideoMapTool, MapsAGreyRampOntoBlackToRed)
{
    StandInEditor editor(greyRamp());
    auto *tool = dynamic_cast<VideoMapTool *>(editor.open(10));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->btn1->backgroundColor(), QColor(255, 0, 0));
    EXPECT_EQ(tool->btn2->backgroundColor(), QColor(0, 0, 0));
    // Each button centred in its half of the 375-point panel.
    EXPECT_EQ(tool->btn1->geometry(), QRect(53, 50, 80, 40));
    // Half of the 375-point panel is 187, and an 80-wide button centred in 187 starts at (187 -
    // 80) / 2 = 53; the second half begins at 187.
    EXPECT_EQ(tool->btn2->geometry(), QRect(187 + 53, 50, 80, 40));
    // The map tool builds no pages, so dp stays empty.
    EXPECT_TRUE(tool->dp.isEmpty());
    ASSERT_TRUE(tapSegment(tool->seg, 0)); // one segment, nothing to switch
    EXPECT_EQ(tool->segind, 0);

    const QImage shown = editor.nextShownFrame();
    const QColor dark = colourAt(shown, 0.01, 0.5);
    const QColor mid = colourAt(shown, 0.5, 0.5);
    const QColor bright = colourAt(shown, 0.99, 0.5);
    EXPECT_LT(dark.red(), 20);
    EXPECT_NEAR(mid.red(), 128, 20);
    EXPECT_GT(bright.red(), 235);
    for (const QColor &c : {dark, mid, bright}) {
        EXPECT_LT(c.green(), 20);
        EXPECT_LT(c.blue(), 20);
    }

    const ColorParam cp = editor.apply()->cp;
    EXPECT_EQ(cp.bmap, 1);
    EXPECT_EQ(cp.map1, (colorbase{1, 0, 0}));
    EXPECT_EQ(cp.map2, (colorbase{0, 0, 0}));
}

TEST(VideoMapTool, APickedColourGoesToTheButtonThatAskedForIt)
{
    StandInEditor editor(greyRamp());
    auto *tool = dynamic_cast<VideoMapTool *>(editor.open(10));
    JWColorPickerViewController2 *picker = openPicker(editor, tool, tool->btn2);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colorPickerView()->color(), QColor(Qt::black));
    pickWhite(picker->colorPickerView());
    ASSERT_TRUE(tapSave(picker));
    ASSERT_TRUE(closed(editor));
    // btn2 carries tag 1, so the picker's colour goes to color2 and map2, while map1 keeps its
    // red.
    EXPECT_EQ(tool->nowbtn, 1);
    EXPECT_EQ(tool->color2, QColor(255, 255, 255));
    EXPECT_EQ(tool->btn2->backgroundColor(), QColor(255, 255, 255));
    EXPECT_EQ(tool->param->param.map2, (colorbase{1, 1, 1}));
    EXPECT_EQ(tool->param->param.map1, (colorbase{1, 0, 0}));
    // No button has another tag, so only code can report a colour for one.
    tool->nowbtn = 7;
    // Tag 7 matches neither button, so neither map colour changes.
    tool->setSelectedColor(QColor(0, 255, 0));
    EXPECT_EQ(tool->param->param.map1, (colorbase{1, 0, 0}));
    EXPECT_EQ(tool->param->param.map2, (colorbase{1, 1, 1}));
}

} // namespace
