/*
 * Runs the crop tool. Setup shows the still, builds the panel and ratio bar, slides the panel in
 * and then places the crop rectangle over the fitted picture. Ratio taps reshape the rectangle.
 * nowCmd maps the rectangle's frame from preview points into picture pixels, snapping a kept ratio
 * to even whole pixels, and builds the crop command.
 */
#include "geometry/VideoRegionCropTool.h"

#include "editor/QKTabBar.h"
#include "geometry/RatioRegion.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "shared/RatioChoice.h"

namespace {

constexpr double kRatioSeconds = 0.3;

// Each mapped edge goes through single precision.
double single(double v)
{
    return float(v);
}

} // namespace

QString VideoRegionCropTool::toolname() const
{
    return core::localizedString(QStringLiteral("Crop"));
}

float VideoRegionCropTool::barheight() const
{
    return 80;
}

core::Rect VideoRegionCropTool::getrc() const
{
    // This is the picture's full size fitted into the preview, or empty without an editor.
    return fittedInPreview(editor() ? editor()->isc() : core::Size());
}

core::Rect VideoRegionCropTool::getcroprc() const
{
    if (!pc || !editor())
        return {};
    const core::Rect f = pc->frame();
    const core::Rect r = getrc();
    const core::Size s = editor()->isc();
    // Each edge maps from preview points to pixels by the fitted rectangle's scale. For a
    // 1920-pixel picture shown 320 points wide at x 0, an edge at 80 maps to 480. Edges are mapped
    // rather than the size, so the width is right minus left after the rounding.
    const double left = single((f.x() - r.x()) * s.width / r.width());
    const double top = single((f.y() - r.y()) * s.height / r.height());
    const double right = single((f.maxX() - r.x()) * s.width / r.width());
    const double bottom = single((f.maxY() - r.y()) * s.height / r.height());
    return core::Rect(left, top, right - left, bottom - top);
}

void VideoRegionCropTool::setup()
{
    showStill();
    makePanel();
    const QSize screen = screenSize();
    // The bar sits 15 points into the panel, 55 high and the full screen width, with every ratio
    // item.
    tabbar = makeRatioBar(QRect(0, 15, screen.width(), 55), panel1, kRatioItems, kRatioItemCount);
    slideIn([this, screen] {
        // The rectangle is made only once the panel is in place. The dimmed area is the screen
        // between an 88-point top band and the panel.
        makeCropRect(
            getrc(), core::Rect(0, 88, screen.width(), screen.height() - 88 - barheight()), false);
    });
}

void VideoRegionCropTool::ratioChosen(int64_t ptr, const core::Rect &picture, RatioPair ratio)
{
    if (!pc)
        return;
    core::Size target = picture.size;
    // Tag 0 is the free choice: no ratio is kept and the rectangle goes back to the whole picture.
    if (ptr == 0) {
        pc->setKeepingAspectRatio_aspect(false, 1);
    } else {
        pc->setKeepingAspectRatio_aspect(true, ratio.w / ratio.h);
        target = largestOfRatio(picture, ratio);
    }
    // The rectangle animates from its current frame to the centred target, and cropRectChange lays
    // out the strips at each step.
    ui::Animation::animate(kRatioSeconds, {cropRectChange(centredIn(picture, target))});
}

std::shared_ptr<EditCmd> VideoRegionCropTool::nowCmd()
{
    const core::Rect region = getcroprc();
    // A region this small cannot be encoded; the edit is left out rather than recorded.
    if (region.width() < 2 || region.height() < 2) {
        core::consoleLog(QStringLiteral("crop region too small, not applied"));
        return nullptr;
    }
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCrop;
    // beforeds records the picture size that the region's pixels refer to.
    cmd->beforeds = editor()->isc();
    // A kept ratio is recorded in whole even pixels of that ratio, so the picture has it.
    cmd->croprc = pc->fixedAspectRatio > 0
        ? ratioRegion(region, 1 / pc->fixedAspectRatio, cmd->beforeds)
        : region;
    return cmd;
}

void VideoRegionCropTool::cleanup()
{
    slideOut();
}

#include "moc_VideoRegionCropTool.cpp"
