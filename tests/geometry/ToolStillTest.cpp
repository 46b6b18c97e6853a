#include "editor/MainItemBar.h"
#include "engine/OverCache.h"
#include "geometry/VideoRegionCropTool.h"
#include "geometry/VideoRotateTool.h"
#include "platform/core/QtGeometry.h"
#include "platform/gpu/ImageView.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/ImageView.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/geometry/GeometryInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolInput.h"
#include "tools/SlidePanel.h"
#include "tools/SliderColorTool.h"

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
    // The stand-in, the video's own picture with the crop drawn into it, differs from the
    // rendered frame only by a few levels of resampling: wait until the still is the newest
    // rendered frame's.
    CaptureViewController *screen = host.screen;
    const auto showsRenderedFrame = [screen, shown] {
        const QImage frame = OverCache::sharedCache()->getImage();
        return !frame.isNull()
            && shown->image() == screen->cmd()->stillOfFrame(frame, screen->asset().get());
    };
    ASSERT_TRUE(testsupport::runEventsUntil(showsRenderedFrame, testsupport::kFrameWaitMs))
        << "the rendered frame never took the stand-in's place";
    const QImage still = shown->image();
    host.cancel();

    const QImage exported = host.exportedFrame();
    ASSERT_FALSE(exported.isNull());
    EXPECT_LT(meanDifference(still, exported), 4);
}

// The brightness page's slider of the item bar's HSB tool, moved well down, then Apply.
bool darken(MainScreenHost &host)
{
    auto *tool = dynamic_cast<SliderColorTool *>(host.open(MainItemTag::kHsb));
    auto *page = tool ? qobject_cast<SlidePanel *>(tool->dp.value(0)) : nullptr;
    if (!page || !dragSlider(page->slider(), -0.5f))
        return false;
    host.apply();
    return true;
}

// The mean grey level of a picture: how dark the colour edit made it.
double meanGrey(const QImage &picture)
{
    double sum = 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            sum += qGray(rgb.pixel(x, y));
    }
    return sum / std::max(1, rgb.width() * rgb.height());
}

// The middle fifth of a picture each way: every tool shows the picture there, clear of a
// frame's or scene's border, of a logo in a corner and of the crop grid's lines at the thirds.
QImage middleOf(const QImage &picture)
{
    const QSize size = picture.size() / 5;
    return picture.copy(QRect(QPoint(size.width() * 2, size.height() * 2), size));
}

// Where the open tool shows its picture, in the window's pixels: a colour tool's live chain in
// the GPU preview, fitted into it, or the still's image view, which the geometry and canvas
// tools show (raised, or in their overlay).
QRect shownPictureRect(MainScreenHost &host, QWidget *window, bool colourTool)
{
    const ui::ImageView *still = host.screen->previewImg();
    if (!colourTool) {
        const QRectF drawn = still->imageRect();
        return QRect(still->mapTo(window, drawn.topLeft().toPoint()), drawn.size().toSize());
    }
    const gpu::ImageView *live = host.screen->previewGPU();
    const QImage frame = live->currentImage();
    const core::Rect fitted = core::aspectFitRect(core::Rect(0, 0, live->width(), live->height()),
        core::Size{double(frame.width()), double(frame.height())});
    return QRect(live->mapTo(window, QPoint(int(fitted.x()), int(fitted.y()))),
        QSize(int(fitted.width()), int(fitted.height())));
}

// After a colour edit every tool shows the picture in the colours the export gives it, as the
// window shows it: the geometry and canvas tools with the edit already in their still, a colour
// tool with its own live chain (at the record's values) over the bare still.
TEST(ToolStillColours, EveryToolShowsThePictureInTheExportedColours)
{
    struct Edits {
        const char *name;
        std::vector<std::function<bool(MainScreenHost &)>> steps;
    };
    const Edits cases[] = {
        {"a brightness edit", {darken}},
        {"a crop, then a brightness edit", {cropOffEdge, darken}},
    };
    const ToolEntry tools[] = {{"Crop", 0}, {"Rotate", 0}, {"Canvas", 0}, {"Shape", 0},
        {"Frame", 0}, {"Logo", 0}, {"Video in Photo", 0}, {nullptr, MainItemTag::kHsb}};

    for (const Edits &edits : cases) {
        SCOPED_TRACE(edits.name);
        MainScreenHost host;
        ASSERT_TRUE(host.load(rampClip()));
        const double before = meanGrey(host.playedUntil([](const QImage &) { return true; }));
        for (const auto &step : edits.steps)
            ASSERT_TRUE(step(host));
        // The player shows the darkened frame: the still the tools open on is one of the edit.
        const QImage played
            = host.playedUntil([before](const QImage &f) { return meanGrey(f) < before * 0.75; });
        ASSERT_LT(meanGrey(played), before * 0.75);

        QWidget *window = windowOf(host);
        std::vector<QImage> shown;
        for (const ToolEntry &entry : tools) {
            SCOPED_TRACE(entry.title ? entry.title : "HSB");
            ASSERT_NE(openTool(host, entry), nullptr);
            if (!entry.title) {
                ASSERT_FALSE(host.previewUntil([](const QImage &) { return true; }).isNull());
            }
            const QRect rect = shownPictureRect(host, window, entry.title == nullptr);
            ASSERT_FALSE(rect.isEmpty());
            shown.push_back(window->grab(rect).toImage());
            host.cancel();
        }

        const QImage exported = host.exportedFrame();
        ASSERT_FALSE(exported.isNull());
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(tools[i].title ? tools[i].title : "HSB");
            const QImage expected
                = exported.scaled(shown[i].size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Levels of the encoder and of scaling; the picture without the edit is some 60
            // levels brighter.
            EXPECT_LT(meanDifference(middleOf(shown[i]), middleOf(expected)), 6);
        }
    }
}

} // namespace
