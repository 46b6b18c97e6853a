#include "editor/QKButtonItem.h"
#include "platform/gpu/ImageView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/ClipFixtures.h"
#include "tests/UserInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/PickingColorTool.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

// The still preview shows the picture fitted into a grey frame; only the picture holds the
// video's colours. A tap on the grey margin picks nothing, in either picking tool, and the
// colour picked before it is the one applied.
TEST(PickOutsidePicture, ATapOnTheGreyMarginPicksNothing)
{
    const struct {
        const char *name;
        int item; // the item bar entry that opens the tool
    } tools[] = {{"keep colour", 0}, {"recolour", 1}};
    MainScreenHost host;
    // A wide picture in the tall preview: grey margins above and below it.
    ASSERT_TRUE(host.load(testsupport::pictureClip("red-blue", halfRedHalfBlue(QSize(160, 96)))));
    for (const auto &tool : tools) {
        SCOPED_TRACE(tool.name);
        ASSERT_TRUE(userinput::tap(host.screen->tabbar()->buttonForItem(tool.item)));
        auto *picking = dynamic_cast<PickingColorTool *>(host.screen->currentTool());
        ASSERT_NE(picking, nullptr);
        gpu::ImageView *preview = host.screen->previewGPU();
        const ColorParam unpicked = picking->param->param;

        ASSERT_TRUE(userinput::tap(
            preview, touchForPixel(*host.screen, QPointF(40, 48)).toPoint())); // the red half
        const ColorParam picked = picking->param->param;
        ASSERT_NE(picked, unpicked) << "a tap on the picture picked nothing";

        const int middle = preview->width() / 2;
        for (const QPoint margin : {QPoint(middle, 20), QPoint(middle, preview->height() - 20)}) {
            ASSERT_TRUE(userinput::tap(preview, margin));
            EXPECT_EQ(picking->param->param, picked) << "picked at " << margin.y();
        }

        ui::NavigationBar *bar = host.screen->bar();
        ASSERT_TRUE(userinput::tap(bar->buttonFor(bar->topItem()->rightBarButtonItem())));
        EXPECT_EQ(host.screen->cp(), picked);
    }
}
