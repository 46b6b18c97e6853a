/*
 * Checks the slider colour tools of the main screen's item bar against the screen's colour record,
 * command history and playback. A table maps each tool tag to its title and, through member
 * pointers, to the ColorParam field each of its pages edits, so one loop covers every page of
 * every tool. Tests seed the record with a colour command, open a tool, move sliders by simulated
 * touches, then Cancel or Apply and inspect the record, the command list and the frame filter
 * count. The last test cancels a tool while real animations are still moving its panel.
 */
#include "platform/gpu/ImageView.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/NavigationItem.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/platform/ui/RealAnimations.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolInput.h"
#include "tools/SlidePanel.h"
#include "tools/SliderColorTool.h"
#include "tools/SliderValue.h"

#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Field = float ColorParam::*;

// The slider tools of the item bar: their tags and the record field of each page.
struct SliderToolCase {
    long long tag;
    const char *title;
    // One field per page, in segment order; their count is also the first index at which page()
    // must find nothing.
    std::vector<Field> pages;
};

const SliderToolCase kSliderTools[] = {
    {3, "HSB", {&ColorParam::bri, &ColorParam::sat, &ColorParam::hue}},
    {4, "RGB", {&ColorParam::rm, &ColorParam::gm, &ColorParam::bm}},
    {8, "Contrast", {&ColorParam::con}},
    {9, "Temperature", {&ColorParam::temp, &ColorParam::tint}},
};

// Null when the tool is not a SliderColorTool or dp has no entry at `index`, since QList::value
// gives a null pointer out of range; the first test relies on this one past the last page.
SlidePanel *page(VideoToolBase *tool, int index)
{
    auto *frame = dynamic_cast<SliderColorTool *>(tool);
    return frame ? qobject_cast<SlidePanel *>(frame->dp.value(index)) : nullptr;
}

// A finger pressing the slider where it selects the value nearest to `value`, and lifting.
void touchSliderAt(ui::FloatSlider *slider, float value)
{
    // Scans every pixel column and keeps the one whose value is nearest; because the comparison is
    // strict, a tie keeps the leftmost column.
    int best = 0;
    for (int x = 1; x < slider->width(); ++x) {
        if (std::fabs(slider->valueAt(x) - value) < std::fabs(slider->valueAt(best) - value))
            best = x;
    }
    // The tap lands at the slider's vertical middle of the chosen column.
    userinput::tap(slider, QPoint(best, slider->height() / 2));
}

// Wraps the whole record in a kColor command, so that doCmd can seed the screen with it before any
// tool opens.
std::shared_ptr<EditCmd> colourCommand(const ColorParam &record)
{
    auto command = std::make_shared<EditCmd>();
    command->cmdtype = EditCmd::kColor;
    command->cp = record;
    return command;
}

class MainScreenSliderTools : public ::testing::Test {
protected:
    // A solid grey clip, whose preview mean level the brightness test expects near 128.
    void SetUp() override { ASSERT_TRUE(host.load(testsupport::solidColour("gray"))); }

    MainScreenHost host;
};

TEST_F(MainScreenSliderTools, EachToolOpensAtTheScreensRecordAndCancelKeepsIt)
{
    ColorParam record{};
    record.bri = 0.25f;
    record.sat = -0.4f;
    record.hue = 0.37f;
    record.rm = 0.5f;
    record.gm = -0.05f;
    record.bm = 1.0f;
    record.con = -0.2f;
    record.temp = 0.6f;
    record.tint = -0.75f;
    // The screen now has this record and a history of exactly one command, which a Cancel must
    // leave as it is.
    host.screen->doCmd(colourCommand(record));

    for (const SliderToolCase &c : kSliderTools) {
        SCOPED_TRACE(c.title);
        VideoToolBase *tool = host.open(c.tag);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(host.screen->bar()->topItem()->title(), QString::fromLatin1(c.title));
        for (int i = 0; i < int(c.pages.size()); ++i) {
            SlidePanel *panel = page(tool, i);
            ASSERT_NE(panel, nullptr) << i;
            // Reads the page's field through its member pointer: &ColorParam::sat gives -0.4 here.
            const float value = record.*c.pages[i];
            EXPECT_FLOAT_EQ(panel->slider()->value(), value) << i;
            EXPECT_EQ(panel->tt()->text(), sliderLabel(value)) << i;
        }
        EXPECT_EQ(page(tool, int(c.pages.size())), nullptr);

        // A move, then Cancel: the screen keeps its record, its history and its filters.
        const std::size_t filters = host.screen->frameFilterCount();
        // A large move away from the seeded value, so a Cancel that kept it would show in the
        // record.
        ASSERT_TRUE(dragSlider(page(tool, 0)->slider(), -0.9f));
        host.cancel();
        EXPECT_EQ(host.screen->currentTool(), nullptr);
        EXPECT_EQ(host.screen->cp(), record);
        EXPECT_EQ(host.screen->cmd()->cmdlist.size(), 1u);
        EXPECT_EQ(host.screen->frameFilterCount(), filters);
        // After Cancel the GPU preview must be hidden again.
        EXPECT_TRUE(host.screen->previewGPU()->isHidden());
    }
    // The first page of the HSB tool reads the record's brightness of 0.25 as "+25".
    host.open(3);
    EXPECT_EQ(page(host.screen->currentTool(), 0)->tt()->text(), QStringLiteral("+25"));
}

TEST_F(MainScreenSliderTools, ApplyRecordsEachPagesValueInHundredths)
{
    // Values by page index, each close to a hundredths boundary: 0.126 rounds to 0.13, -0.004 to 0
    // and 0.145 to 0.15, as the checks below expect.
    const float moved[] = {0.126f, -0.004f, 0.145f};
    for (const SliderToolCase &c : kSliderTools) {
        SCOPED_TRACE(c.title);
        VideoToolBase *tool = host.open(c.tag);
        ASSERT_NE(tool, nullptr);
        for (int i = 0; i < int(c.pages.size()); ++i) {
            // The segment is tapped first so that the page being dragged is the one on screen.
            ASSERT_TRUE(tapSegment(dynamic_cast<SliderColorTool *>(tool)->seg, i)) << i;
            ASSERT_TRUE(dragSlider(page(tool, i)->slider(), moved[i])) << i;
        }
        const std::size_t before = host.screen->cmd()->cmdlist.size();
        host.apply();
        ASSERT_EQ(host.screen->cmd()->cmdlist.size(), before + 1);
        const std::shared_ptr<EditCmd> recorded = host.screen->cmd()->cmdlist.back();
        EXPECT_EQ(recorded->cmdtype, EditCmd::kColor);
        for (int i = 0; i < int(c.pages.size()); ++i) {
            // Both the recorded command and the screen's record hold the rounded value, not the
            // raw slider value.
            EXPECT_EQ(recorded->cp.*c.pages[i], roundHundredths(moved[i])) << i;
            EXPECT_EQ(host.screen->cp().*c.pages[i], roundHundredths(moved[i])) << i;
        }
    }
    // Every command carries the whole record, so the last one holds all four tools' values.
    const ColorParam cp = host.screen->cp();
    // bri and con come from page 0 (0.13), hue and bm from page 2 (0.15), tint from page 1 (0).
    EXPECT_FLOAT_EQ(cp.bri, 0.13f);
    EXPECT_FLOAT_EQ(cp.hue, 0.15f);
    EXPECT_FLOAT_EQ(cp.bm, 0.15f);
    EXPECT_FLOAT_EQ(cp.con, 0.13f);
    EXPECT_FLOAT_EQ(cp.tint, 0);
    // Applying the tools has added at least one frame filter.
    EXPECT_GT(host.screen->frameFilterCount(), 0u);
}

TEST_F(MainScreenSliderTools, BrightnessPreviewsPlaysAndExports)
{
    VideoToolBase *tool = host.open(3);
    ASSERT_NE(tool, nullptr);
    const double grey = meanLevel(host.screen->preview());
    EXPECT_NEAR(grey, 128, 4);

    // A finger on the brightness slider, half way up its positive side.
    ui::FloatSlider *slider = page(tool, 0)->slider();
    // A touch rather than a drag: the value comes from the nearest pixel column, so it is close to
    // 0.5 but not exact, hence the 0.01 tolerance.
    touchSliderAt(slider, 0.5f);
    const float touched = slider->value();
    EXPECT_NEAR(touched, 0.5f, 0.01f);
    EXPECT_EQ(page(tool, 0)->tt()->text(), sliderLabel(touched));
    // Brighter means a mean level more than 40 above the grey before the touch, for example above
    // 168 from 128.
    const auto brighter = [grey](const QImage &frame) { return meanLevel(frame) > grey + 40; };
    EXPECT_TRUE(brighter(host.previewUntil(brighter)));
    // The preview only: the screen's record and the played video are untouched until Apply.
    EXPECT_EQ(host.screen->cp(), ColorParam{});
    EXPECT_EQ(host.screen->frameFilterCount(), 0u);

    host.apply();
    ASSERT_EQ(host.screen->cmd()->cmdlist.size(), 1u);
    const std::shared_ptr<EditCmd> recorded = host.screen->cmd()->cmdlist.back();
    EXPECT_EQ(recorded->cmdtype, EditCmd::kColor);
    EXPECT_EQ(recorded->cp.bri, roundHundredths(touched));
    // The recorded brightness is a whole number of hundredths: multiplied by 100, rounded and
    // divided by 100 it comes back unchanged.
    EXPECT_EQ(std::nearbyint(recorded->cp.bri * 100) / 100, recorded->cp.bri);
    EXPECT_EQ(host.screen->cp().bri, recorded->cp.bri);

    // The paused player shows the edited frame, and so does the video while it plays.
    EXPECT_TRUE(brighter(host.playedUntil(brighter)));
    SLVideoView *video = host.screen->vview();
    ASSERT_TRUE(userinput::tap(video)); // a tap on the paused player plays it
    // Waits for a frame past 0.2 seconds that is also brighter, so a frame from actual playback is
    // checked, not only the paused one.
    const QImage playing = host.playedUntil([video, &brighter](const QImage &frame) {
        return video->currentTime > 0.2 && brighter(frame);
    });
    ASSERT_TRUE(userinput::tap(video));
    EXPECT_GT(video->currentTime, 0.2);
    EXPECT_TRUE(brighter(playing));

    const QImage exported = host.exportedFrame();
    ASSERT_FALSE(exported.isNull());
    EXPECT_TRUE(brighter(exported)) << meanLevel(exported);
}

TEST_F(MainScreenSliderTools, CancellingWhileThePanelSlidesInIsSafe)
{
    RealAnimations animations;
    VideoToolBase *tool = host.open(9);
    ASSERT_NE(tool, nullptr);
    // A QPointer, so the wait below can see the panel deleted without touching a freed widget.
    const QPointer<QWidget> panel = dynamic_cast<SliderColorTool *>(tool)->panel1;
    host.cancel(); // the tool is gone while its panel and the item bar still move
    EXPECT_EQ(host.screen->currentTool(), nullptr);
    EXPECT_TRUE(testsupport::runEventsUntil([&panel] { return panel.isNull(); }));
    QKTabBar *items = host.screen->tabbar();
    EXPECT_TRUE(testsupport::runEventsUntil(
        [items] { return QRectF(items->geometry()).center() == QPointF(187.5, 627); }));
    // Nothing was applied, so the record is still the default and the history empty.
    EXPECT_EQ(host.screen->cp(), ColorParam{});
    EXPECT_TRUE(host.screen->cmd()->cmdlist.empty());
}

} // namespace
