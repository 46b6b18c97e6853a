/*
 * Applies nine colour tools in turn to a half-red, half-blue clip on the real main screen. After
 * each one it checks that the tool closed and that a colour command was added to the history. It
 * then checks the combined colour record, undoes every step, and checks that the record, the frame
 * filters, the undo and redo buttons and the played frames are back to the original.
 */
#include "editor/VideoToolBase.h"
#include "platform/ui/Button.h"
#include "tests/ClipFixtures.h"
#include "tests/UserInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(MainScreenColourHistory, ApplyingAllNineToolsThenUndoingAllRestoresTheClip)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(testsupport::pictureClip("red-blue", halfRedHalfBlue(QSize(160, 96)))));
    // Each tag is opened and applied once, so the history must end with std::size(tags) = 9
    // commands.
    const long long tags[] = {0, 1, 2, 3, 4, 5, 8, 9, 10};
    for (long long tag : tags) {
        SCOPED_TRACE(tag);
        VideoToolBase *tool = host.open(tag);
        ASSERT_NE(tool, nullptr);
        if (tag <= 1)
            host.tapAt(QPointF(0.25, 0.5)); // picks the red half
        host.apply();
        EXPECT_EQ(host.screen->currentTool(), nullptr);
        EXPECT_EQ(host.screen->cmd()->cmdlist.back()->cmdtype, EditCmd::kColor);
    }
    ASSERT_EQ(host.screen->cmd()->cmdlist.size(), std::size(tags));
    const ColorParam all = host.screen->cp();
    EXPECT_EQ(all.bcolor, 2);
    EXPECT_EQ(all.rc1.benable, 1);
    EXPECT_EQ(all.blevel, 1);
    EXPECT_EQ(all.bvig, 1);
    EXPECT_EQ(all.bmap, 1);
    // The applied record must reach the player as at least one frame filter.
    EXPECT_GT(host.screen->frameFilterCount(), 0u);

    // The taps go straight to the button rather than through host.undo(), so nothing waits for the
    // busy state between the nine undos.
    for (std::size_t i = 0; i < std::size(tags); ++i)
        ASSERT_TRUE(userinput::tap(host.screen->undobtn())) << i;
    // Equality with a default ColorParam means every field is reset, not only the flags checked
    // above.
    EXPECT_EQ(host.screen->cp(), ColorParam{});
    EXPECT_EQ(host.screen->frameFilterCount(), 0u);
    EXPECT_FALSE(host.screen->undobtn()->isEnabled());
    EXPECT_TRUE(host.screen->redobtn()->isEnabled());
    // The clip counts as original when the left quarter is strongly red and the right quarter
    // strongly blue, with thresholds of 200 and 50.
    const auto original = [](const QImage &frame) {
        const QColor left = colourAt(frame, 0.25, 0.5);
        const QColor right = colourAt(frame, 0.75, 0.5);
        return left.red() > 200 && left.blue() < 50 && right.blue() > 200 && right.red() < 50;
    };
    EXPECT_TRUE(original(host.playedUntil(original)));
}

} // namespace
