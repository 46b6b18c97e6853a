/*
 * Checks how EditCmdHistory turns an asset and its command history into a VideoItem. It tests the
 * item's render size, the composition's render size and frame duration, and the transform of the
 * first layer instruction at time zero. The helpers build a composition whose video tracks carry a
 * chosen preferred transform, read that layer transform back, and make crop commands. The cases
 * cover small sources, orientation matrices, implausible matrices and very wide files, audio-only
 * assets, crops, sizes below two, a square export size, the play rectangle, canvas and logo
 * layers, and reuse of an item's composition.
 */
#include "engine/CurrentTrackTransform.h"
#include "engine/EditCmdHistory.h"
#include "engine/VideoItem.h"
#include "tests/ClipFixtures.h"
#include "tests/DamagedClips.h"

#include <cmath>
#include <gtest/gtest.h>

using core::AffineTransform;
using core::MediaTime;
using core::Size;

namespace {

// The clip at `path` seen through a composition whose video track carries `transform`.
std::shared_ptr<media::MutableComposition> turned(
    const QString &path, const AffineTransform &transform)
{
    auto source = media::Asset::fromFile(path);
    auto composition = media::MutableComposition::create();
    composition->insertTimeRange(
        {MediaTime::zero(), source->duration()}, *source, MediaTime::zero());
    // The whole source is inserted from time zero, and the transform goes on every video track the
    // composition ends up with.
    for (auto &track : composition->mutableTracks())
        if (track->mediaType() == media::MediaType::Video)
            track->setPreferredTransform(transform);
    return composition;
}

AffineTransform layerTransform(const VideoItem &item)
{
    // Reads the first instruction's first layer at time zero, which is where the single clip in
    // each of these tests lands.
    return item.videoComposition->instructions.front()->layerInstructions.front()->transformAt(
        MediaTime::zero());
}

void expectTransform(const AffineTransform &actual, const AffineTransform &expected)
{
    const double a[] = {actual.a, actual.b, actual.c, actual.d, actual.tx, actual.ty};
    const double e[] = {expected.a, expected.b, expected.c, expected.d, expected.tx, expected.ty};
    // Components are compared in the order a, b, c, d, tx, ty, so a failure at index 4 or 5 points
    // at the translation.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(a[i], e[i], 1e-9) << "component " << i;
}

std::shared_ptr<EditCmd> cropCmd(core::Rect rect, Size before)
{
    auto cmd = std::make_shared<EditCmd>();
    // croprc and beforeds are set together: the rectangle, and the size of the picture it is taken
    // from.
    cmd->cmdtype = EditCmd::kCrop;
    cmd->croprc = rect;
    cmd->beforeds = before;
    return cmd;
}

} // namespace

TEST(RenderItem, SmallSourcesAreRenderedAt360Wide)
{
    struct Case {
        int w, h;
        Size render;
    } cases[] = {{100, 80, {360, 288}}, {100, 75, {360, 264}}, {320, 240, {320, 240}}};
    for (const Case &c : cases) {
        EditCmdHistory history;
        auto asset = media::Asset::fromFile(testsupport::sizedClip(c.w, c.h));
        auto item = history.applycmdVideo(asset);
        ASSERT_TRUE(item && item->videoComposition);
        EXPECT_EQ(item->renderSize, c.render) << c.w << "x" << c.h;
        EXPECT_EQ(item->videoComposition->renderSize, c.render);
        EXPECT_EQ(item->videoComposition->frameDuration, (MediaTime{1, 30}));
        // The expected scale is render over source on each axis, so the 264 tall case is scaled
        // 3.6 across but 3.52 down.
        const AffineTransform expected
            = AffineTransform::makeScale(c.render.width / c.w, c.render.height / c.h);
        expectTransform(layerTransform(*item), expected);
        // currentTrackTransform() must report the same transform the layer was given.
        expectTransform(currentTrackTransform(), expected);
        // The fixture clip lasts about half a second, and the item's asset keeps exactly one video
        // track.
        EXPECT_NEAR(item->ass->duration().seconds(), 0.5, 0.05);
        EXPECT_EQ(item->ass->tracksWithMediaType(media::MediaType::Video).size(), 1u);
    }
}

TEST(RenderItem, ARotatedSourcePlaysUprightAtItsDisplaySize)
{
    EditCmdHistory history;
    // This matrix turns 1920 x 1080 a quarter, so the asset's display size is 1080 x 1920.
    auto asset = turned(testsupport::sizedClip(1920, 1080), {0, 1, -1, 0, 1080, 0});
    EXPECT_EQ(EditCmdHistory::assSize(asset.get()), (Size{1080, 1920}));
    auto item = history.applycmdVideo(asset);
    EXPECT_EQ(item->renderSize, (Size{1080, 1920}));
    // The edit transform is the identity, so the whole transform is the orientation fix.
    const AffineTransform t = layerTransform(*item);
    // (100, 30) goes to (-30 + 1080, 100) = (1050, 100).
    const core::Point p = t.apply(core::Point{100, 30});
    EXPECT_NEAR(p.x, 1080 - 30, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);
}

TEST(RenderItem, EveryOrientationLandsInsideTheDisplaySize)
{
    // These matrices carry no translation, so {0, 1, -1, 0} alone would put 320 x 240 at x from
    // -240 to 0. The layer transform must add the shift that brings every orientation back to the
    // origin.
    const AffineTransform turns[]
        = {{0, 1, -1, 0, 0, 0}, {0, -1, 1, 0, 0, 0}, {-1, 0, 0, -1, 0, 0}, {0, 1, 1, 0, 0, 0},
            {0, -1, -1, 0, 0, 0}, {1, 0, 0, -1, 0, 0}, {-1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}};
    const QString clip = testsupport::sizedClip(320, 240);
    for (const AffineTransform &turn : turns) {
        EditCmdHistory history;
        auto asset = turned(clip, turn);
        auto item = history.applycmdVideo(asset);
        const Size display = EditCmdHistory::assSize(asset.get());
        const core::Rect placed = layerTransform(*item).apply(core::Rect{0, 0, 320, 240});
        EXPECT_NEAR(placed.x(), 0, 1e-9) << turn.a << turn.b << turn.c << turn.d;
        EXPECT_NEAR(placed.y(), 0, 1e-9);
        EXPECT_NEAR(placed.width(), display.width, 1e-9);
        EXPECT_NEAR(placed.height(), display.height, 1e-9);
    }
}

TEST(RenderItem, ImplausibleFilesRenderAtTheSizeOfTheirPicture)
{
    // s is both the cosine and the sine of an eighth turn.
    const double s = std::sqrt(0.5);
    struct Case {
        const char *name;
        QString clip;
        Size render;
    } cases[] = {
        // Rendered as the 160 x 120 picture they hold is: 360 wide, as every small source.
        {"an eighth of a turn", testsupport::clipWithMatrix("matrix-eighth.mp4", s, s, -s, s, 0, 0),
            {360, 264}},
        {"forty times larger", testsupport::clipWithMatrix("matrix-large.mp4", 40, 0, 0, 40, 0, 0),
            {360, 264}},
        // Scaled down into the largest picture the program renders, keeping its shape.
        {"9000 pixels wide", testsupport::sizedClip(9000, 130), {8192, 118}},
    };
    for (const Case &c : cases) {
        EditCmdHistory history;
        auto asset = media::Asset::fromFile(c.clip);
        auto item = history.applycmdVideo(asset);
        ASSERT_TRUE(item && item->videoComposition) << c.name;
        // For the 9000 x 130 file, 130 x 8192 / 9000 = 118.3, which renders as 118.
        EXPECT_EQ(item->renderSize, c.render) << c.name;
        // The whole natural picture, mapped by the layer transform, must fill the render size
        // exactly. For 160 x 120 at 360 x 264, the width is scaled by 2.25 and the height by 2.2.
        const Size natural = asset->tracksWithMediaType(media::MediaType::Video)[0]->naturalSize();
        const core::Rect placed = layerTransform(*item).apply(core::Rect{{0, 0}, natural});
        EXPECT_NEAR(placed.width(), c.render.width, 1e-6) << c.name;
        EXPECT_NEAR(placed.height(), c.render.height, 1e-6) << c.name;
    }
}

TEST(RenderItem, AnAssetWithoutVideoGivesAnEmptyItemOf128)
{
    EditCmdHistory history;
    auto asset = media::Asset::fromFile(testsupport::toneOnly());
    // An asset with no video track reports 128 x 128. The item is still made at that size but has
    // no asset or composition, assToItem gives nothing, and a null asset gives no item at all.
    EXPECT_EQ(EditCmdHistory::assSize(asset.get()), (Size{128, 128}));
    auto item = history.applycmdVideo(asset);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->ass);
    EXPECT_FALSE(item->videoComposition);
    EXPECT_EQ(item->renderSize, (Size{128, 128}));
    EXPECT_FALSE(history.assToItem(asset));
    EXPECT_FALSE(history.applycmdVideo(nullptr));
}

TEST(RenderItem, ACropDecidesTheBaseSize)
{
    EditCmdHistory history;
    auto asset = media::Asset::fromFile(testsupport::sizedClip(320, 240));
    history.doCmd(cropCmd({10.6, 0, 101.9, 99.3}, {320, 240}));
    auto item = history.applycmdVideo(asset);
    // Base 100 x 98: below 128, so 360 wide and 98 * 360 / 100 = 352.8 -> 352.
    EXPECT_EQ(item->renderSize, (Size{360, 352}));
    const AffineTransform t = layerTransform(*item);
    // The x scale 3.6 is 360 / 100 and the y scale is 352 / 98. The crop's corner (10.6, 0) maps
    // to the origin, so the offset keeps its fraction even though the base size is whole.
    EXPECT_DOUBLE_EQ(t.a, 3.6);
    EXPECT_DOUBLE_EQ(t.d, 352.0 / 98);
    const core::Point origin = t.apply(core::Point{10.6, 0});
    EXPECT_NEAR(origin.x, 0, 1e-9);
    EXPECT_NEAR(origin.y, 0, 1e-9);
}

TEST(RenderItem, SizesBelowTwoAreRaisedBeforeTheyReachARenderTarget)
{
    auto asset = media::Asset::fromFile(testsupport::sizedClip(320, 240));
    EditCmdHistory history;
    // A requested 1 x 1 comes back as 2 x 2. A 1 x 1 crop must likewise end at least 2 on each
    // side with a finite transform.
    EXPECT_EQ(history.applycmdVideo2_ss(asset, {1, 1})->renderSize, (Size{2, 2}));
    history.doCmd(cropCmd({0, 0, 1, 1}, {320, 240}));
    auto item = history.applycmdVideo(asset);
    EXPECT_GE(item->renderSize.width, 2);
    EXPECT_GE(item->renderSize.height, 2);
    const AffineTransform t = layerTransform(*item);
    for (double v : {t.a, t.b, t.c, t.d, t.tx, t.ty})
        EXPECT_TRUE(std::isfinite(v));
}

TEST(RenderItem, AnExportSizeOfAnotherShapeIsFilledNotStretched)
{
    EditCmdHistory history;
    auto asset = media::Asset::fromFile(testsupport::sizedClip(320, 240));
    // Filling takes the larger of the two ratios, 480 / 320 = 1.5 and 480 / 240 = 2; the smaller
    // would leave an empty band.
    auto item = history.applycmdVideo2_ss(asset, {480, 480});
    EXPECT_EQ(item->renderSize, (Size{480, 480}));
    // Twice as large on both axes, 640 wide, centred: 80 cut off on either side.
    expectTransform(layerTransform(*item), AffineTransform{2, 0, 0, 2, -80, 0});
}

TEST(RenderItem, PlaySizeFitsThePreviewRectangle)
{
    EditCmdHistory history;
    history.prc = {0, 98, 320, 300};
    // 1080 x 1920 fits the 320 x 300 box by height. The scale 300 / 1920 = 0.15625 gives 168.75
    // wide, which is centred at (320 - 168.75) / 2 = 75.625, with the top at the box's 98.
    const core::Rect rc = history.getrc({1080, 1920});
    EXPECT_DOUBLE_EQ(rc.width(), 168.75);
    EXPECT_DOUBLE_EQ(rc.height(), 300);
    EXPECT_DOUBLE_EQ(rc.x(), 75.625);
    EXPECT_DOUBLE_EQ(rc.y(), 98);
    // Degenerate boxes and sizes fall back to unit ones instead of dividing by zero.
    history.prc = {0, 0, 0, 0};
    EXPECT_EQ(history.getrc({0, 10}), (core::Rect{0, 0, 1, 1}));
}

TEST(RenderItem, CanvasAndLogoCommandsBecomeLayers)
{
    EditCmdHistory history;
    history.prc = {0, 0, 300, 300};
    auto canvas = std::make_shared<EditCmd>();
    canvas->cmdtype = EditCmd::kCanvas;
    canvas->subtype = 1;
    canvas->watermark = QImage(400, 400, QImage::Format_ARGB32_Premultiplied);
    canvas->waterrect = {100, 50, 200, 200};
    auto logo = std::make_shared<EditCmd>();
    logo->cmdtype = EditCmd::kLogo;
    logo->watermark = QImage(400, 400, QImage::Format_ARGB32_Premultiplied);
    history.doCmd(canvas);
    history.doCmd(logo);
    auto item = history.applycmdVideo(media::Asset::fromFile(testsupport::sizedClip(320, 240)));
    // The canvas command's own 400 x 400 image sets the render size instead of the 320 x 240 clip,
    // and the preview box prc gives playSize 300 x 300.
    EXPECT_EQ(item->renderSize, (Size{400, 400}));
    ASSERT_TRUE(item->shapemark && item->watermark);
    EXPECT_EQ(item->shapemark->cmd, canvas);
    EXPECT_EQ(item->watermark->cmd, logo);
    // Equal cache keys show that the canvas layer holds the command's own image data.
    EXPECT_EQ(item->shapemark->contents.cacheKey(), canvas->watermark.cacheKey());
    EXPECT_EQ(item->shapemark->bounds, (core::Rect{0, 0, 400, 400}));
    EXPECT_EQ(item->crack, 1);
    EXPECT_EQ(item->playSize, (Size{300, 300}));
    // updateForPlay and updateForExport move the layers between the play bounds, 302 x 302 here,
    // and the 400 x 400 render bounds. A change to either must keep this round trip.
    item->updateForPlay();
    EXPECT_EQ(item->shapemark->bounds, (core::Rect{0, 0, 302, 302}));
    EXPECT_EQ(item->watermark->bounds, (core::Rect{0, 0, 302, 302}));
    item->updateForExport();
    EXPECT_EQ(item->watermark->bounds, (core::Rect{0, 0, 400, 400}));
    // The video covers the canvas window: the 320 x 240 picture fills 266.67 x 200 ... widened.
    const core::Rect placed = layerTransform(*item).apply(core::Rect{0, 0, 320, 240});
    // updateRect gives the window the canvas leaves for a 320 x 240 picture, and the layer
    // transform must place the clip on it horizontally.
    const core::Rect window = canvas->updateRect({320, 240});
    EXPECT_NEAR(placed.x(), window.x(), 1e-6);
    EXPECT_NEAR(placed.width(), window.width(), 1e-6);
}

TEST(RenderItem, AnItemWithACompositionKeepsItAndTakesTheNewTransform)
{
    EditCmdHistory history;
    auto asset = media::Asset::fromFile(testsupport::sizedClip(320, 240));
    auto first = history.applycmdVideo(asset);
    const AffineTransform shift = AffineTransform::makeTranslation(5, 7);
    // The second item shares the first one's asset and composition objects, so the 640 x 480
    // render size set on the composition is seen through the first item as well.
    auto second = history.applycmdVideoTrans_ass_f1_f2(first, asset, shift, {640, 480});
    EXPECT_EQ(second->ass, first->ass);
    EXPECT_EQ(second->videoComposition, first->videoComposition);
    EXPECT_EQ(second->videoComposition->renderSize, (Size{640, 480}));
    expectTransform(layerTransform(*second), shift);
    expectTransform(currentTrackTransform(), shift);
}
