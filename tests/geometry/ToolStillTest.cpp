#include "editor/MainItemBar.h"
#include "engine/OverCache.h"
#include "geometry/VideoRegionCropTool.h"
#include "geometry/VideoRotateTool.h"
#include "platform/ui/ImageView.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/geometry/GeometryInput.h"
#include "tests/tools/MainScreenHost.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using testsupport::meanDifference;

namespace {

// A crop whose four sides all lie inside the picture: the top-left corner in by (50, 20)
// points, the bottom-right one by (30, 16), so about 248 x 148 of the 320 x 180 pixels are
// kept, from (45, 18).
bool cropOffEdge(MainScreenHost &host)
{
    auto *tool = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
    if (!tool || !tool->pc)
        return false;
    if (!dragHandle(tool->pc->topLeftCornerView, {50, 20})
        || !dragHandle(tool->pc->bottomRightCornerView, {-30, -16}))
        return false;
    host.apply();
    return true;
}

bool turnLeft(MainScreenHost &host)
{
    auto *tool = dynamic_cast<VideoRotateTool *>(host.chooseTool(QStringLiteral("Rotate")));
    if (!tool || !tapPanelButton(tool, "rotatel"))
        return false;
    host.apply();
    return true;
}

// A tool as a user opens it: from the "Tools" sheet by its title, or from the item bar by its
// tag when it has no title here.
struct ToolEntry {
    const char *title;
    long long tag;
};

VideoToolBase *openTool(MainScreenHost &host, const ToolEntry &entry)
{
    return entry.title ? host.chooseTool(QString::fromLatin1(entry.title)) : host.open(entry.tag);
}

TEST(ToolStill, EveryToolOpensOnThePictureTheEditExports)
{
    struct Edit {
        const char *name;
        std::function<bool(MainScreenHost &)> make;
    };
    const Edit edits[] = {{"a crop inside every edge", cropOffEdge}, {"a quarter turn", turnLeft}};
    const ToolEntry tools[] = {{"Crop", 0}, {"Canvas", 0}, {"Shape", 0}, {"Frame", 0}, {"Logo", 0},
        {"Video in Photo", 0}, {"Rotate", 0}, {nullptr, MainItemTag::kHsb}};

    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        MainScreenHost host;
        ASSERT_TRUE(host.load(rampClip()));
        ASSERT_TRUE(edit.make(host));
        ASSERT_EQ(host.screen->cmd()->cmdlist.size(), 1u);
        // The player shows the edit, so the frame the tools start from is one of it.
        const std::shared_ptr<VideoItem> item
            = host.screen->cmd()->applycmdVideo2_ss(host.screen->asset(), {0, 0});
        const QSize edited(int(item->renderSize.width), int(item->renderSize.height));
        ASSERT_EQ(host.playedUntil([edited](const QImage &f) { return f.size() == edited; }).size(),
            edited);

        std::vector<QImage> stills;
        for (const ToolEntry &entry : tools) {
            SCOPED_TRACE(entry.title ? entry.title : "Brightness");
            ASSERT_NE(openTool(host, entry), nullptr);
            stills.push_back(host.screen->preview());
            host.cancel();
        }

        // Exported last: the export takes the frame cache over from the player.
        const QImage exported = host.exportedFrame();
        ASSERT_EQ(exported.size(), edited);
        for (size_t i = 0; i < stills.size(); ++i) {
            SCOPED_TRACE(tools[i].title ? tools[i].title : "Brightness");
            EXPECT_EQ(stills[i].size(), edited);
            // Levels the encoder changes; a picture shifted, turned or cropped twice differs by
            // tens of levels.
            EXPECT_LT(meanDifference(stills[i], exported), 4);
        }
    }
}

// The canvas around the picture is no part of the still: each tool opens on the picture alone,
// as the clip has it, and the canvas tool does not lay a new canvas around the old one.
TEST(ToolStill, AfterACanvasToolsOpenOnThePictureWithoutIt)
{
    MainScreenHost host;
    const QString clip = rampClip();
    ASSERT_TRUE(host.load(clip));
    const QImage source = testsupport::firstFrame(clip, {320, 180});
    ASSERT_FALSE(source.isNull());
    ASSERT_NE(host.chooseTool(QStringLiteral("Canvas")), nullptr);
    host.apply();
    ASSERT_NE(host.screen->cmd()->lastCmdofType(EditCmd::kCanvas), nullptr);
    const std::shared_ptr<VideoItem> item
        = host.screen->cmd()->applycmdVideo2_ss(host.screen->asset(), {0, 0});
    const QSize canvas(int(item->renderSize.width), int(item->renderSize.height));
    ASSERT_NE(canvas, source.size());
    // The player shows the canvas, read back no larger than its view.
    const auto canvasShaped = [canvas](const QImage &f) {
        return std::abs(f.width() * canvas.height() - f.height() * canvas.width())
            <= canvas.width() + canvas.height();
    };
    ASSERT_TRUE(canvasShaped(host.playedUntil(canvasShaped)));

    for (const ToolEntry &entry :
        {ToolEntry{"Canvas", 0}, ToolEntry{"Crop", 0}, ToolEntry{nullptr, MainItemTag::kHsb}}) {
        SCOPED_TRACE(entry.title ? entry.title : "Brightness");
        ASSERT_NE(openTool(host, entry), nullptr);
        const QImage still = host.screen->preview();
        host.cancel();
        EXPECT_EQ(still.size(), source.size());
        // The picture went through the canvas's scaling and back.
        EXPECT_LT(meanDifference(still, source), 6);
    }
}

// A tool opened at once after an Apply, before the player rendered the edited frame, starts
// from a stand-in picture: the frame, once rendered, takes its place on the screen.
TEST(ToolStill, AToolOpenedRightAfterAnApplyShowsTheNewFrameOnceItIsRendered)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(rampClip()));
    ASSERT_TRUE(cropOffEdge(host));
    ASSERT_NE(host.chooseTool(QStringLiteral("Rotate")), nullptr);
    const ui::ImageView *shown = host.screen->previewImg();
    // The stand-in is drawn from the video itself and looks much like the frame: the still
    // is the frame once the frame cache holds one of the new item and the screen shows the
    // picture taken from it.
    const auto showsRenderedFrame = [&host, shown] {
        const QImage frame = OverCache::sharedCache()->getImage();
        return !frame.isNull()
            && shown->image()
            == host.screen->cmd()->stillOfFrame(frame, host.screen->asset().get());
    };
    ASSERT_TRUE(testsupport::runEventsUntil(showsRenderedFrame, testsupport::kFrameWaitMs));
    const QImage still = shown->image();
    host.cancel();

    const QImage exported = host.exportedFrame();
    ASSERT_FALSE(exported.isNull());
    EXPECT_LT(meanDifference(still, exported), 4);
}

} // namespace
