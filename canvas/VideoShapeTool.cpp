/*
 * Fills in the shape canvas on top of RatioCanvasTool: the four bars (shape, style, background,
 * ratio), the shape part of a choice, and the canvas maker. The maker masks a background of the
 * chosen ratio with the scaled shape and returns the window the video covers behind it. Style 0
 * instead returns a clear picture with the whole video as its window. updateCmd_preimg reruns the
 * maker on a fresh tool to refit a stored command.
 */
#include "canvas/VideoShapeTool.h"

#include "canvas/ApplyMaskToImage.h"
#include "canvas/CanvasBackgrounds.h"
#include "canvas/CanvasRatios.h"
#include "canvas/ShapeCanvas.h"
#include "editor/UIImage.h"
#include "platform/core/StringTable.h"

#include <array>
#include <cstdio>

namespace {

// Tag = the size style that styleScale takes: 2 gives 0.9, down to 7 giving 0.4.
const QKItemInfo kShapeStyleItems[] = {
    {"None", "hhp0.png", 0},
    {"Fit", "hhp1.png", 1},
    {"90% Fit", "hhp2.png", 2},
    {"80% Fit", "hhp3.png", 3},
    {"70% Fit", "hhp4.png", 4},
    {"60% Fit", "hhp5.png", 5},
    {"50% Fit", "hhp6.png", 6},
    {"40% Fit", "hhp7.png", 7},
};

constexpr int kShapes = 21;

std::array<QKItemInfo, kShapes> makeShapeItems()
{
    std::array<QKItemInfo, kShapes> table{};
    for (int tag = 0; tag < kShapes; ++tag) {
        table[size_t(tag)].tag = tag;
        // Thumbnails are numbered from 1 like the masks, so tag 0 gets TSH001.png. snprintf cuts
        // the name to the size of the icon field.
        std::snprintf(
            table[size_t(tag)].icon, sizeof table[size_t(tag)].icon, "TSH%03d.png", tag + 1);
    }
    return table;
}

// Each picked photo gets a file of its own for the process.
int g_shapePhotos = 0;

} // namespace

QString VideoShapeTool::toolname() const
{
    return core::localizedString(QStringLiteral("Shape"));
}

std::span<const QKItemInfo> VideoShapeTool::styleItems()
{
    return kShapeStyleItems;
}

std::span<const QKItemInfo> VideoShapeTool::shapeItems()
{
    static const std::array<QKItemInfo, kShapes> table = makeShapeItems();
    return table;
}

QStringList VideoShapeTool::segmentTitles() const
{
    return {QStringLiteral("Shape"), QStringLiteral("Style"), QStringLiteral("Background"),
        QStringLiteral("Ratio")};
}

void VideoShapeTool::makeBars()
{
    // The bars are added in the order of segmentTitles.
    addBar({kShapeBar, 5, 5, 3, 3, {30, 30}, 5, QString(), Qt::transparent}, shapeItems().data(),
        int(shapeItems().size()));
    addBar({kStyleBar, 10, 5, 10, 9, {25, 25}, 2, QStringLiteral("hhg"), Qt::white},
        styleItems().data(), int(styleItems().size()));
    const std::span<const QKItemInfo> backgrounds = canvasbackground::items();
    addBar({kBackgroundBar, 5, 5, 3, 3, {30, 30}, 2, QString(), Qt::transparent},
        backgrounds.data(), int(backgrounds.size()));
    addBar({kRatioBar, 10, 5, 10, 9, {25, 25}, 8, QString(), Qt::white}, ratioItems().data(),
        int(ratioItems().size()));
}

RatioCanvasTool::Choice VideoShapeTool::defaultChoice() const
{
    return Choice{0, 2, 2, 0};
}

void VideoShapeTool::applyChoice(const Choice &choice)
{
    // The base class takes its part of the choice first. The shape is then set and shown on its
    // bar.
    RatioCanvasTool::applyChoice(choice);
    shapeind = choice.shape;
    selectOnBar(kShapeBar, shapeind);
}

void VideoShapeTool::chooseOnOtherBar(int barTag, int64_t tag)
{
    // Only ratio and shape clicks are recorded here; a tag from any other bar is ignored.
    if (barTag == kRatioBar)
        ratioind = int(tag);
    else if (barTag == kShapeBar)
        shapeind = int(tag);
}

RatioCanvasTool::CanvasMaker VideoShapeTool::canvasMaker() const
{
    // The choices are copied into the maker, so it gives the same result even if the tool's
    // choices change later.
    return [style = style, ratio = ratioind, shape = shapeind, video = orgsize](
               const Background &background) -> std::optional<ToolPicture> {
        // Style 0 (None) gives a clear picture the video's size with the whole video as its
        // window, so nothing covers the video.
        if (style == 0) {
            return ToolPicture{UIImage::imageWithColor_ss(Qt::transparent, video).bitmap(),
                core::Rect(0, 0, video.width, video.height)};
        }
        // Example: if the ratio gives a 1080×1080 canvas at 1:1, style 6 (k 0.5) with a 1920×1080
        // video makes a 540×540 hole centred at (270, 270). The window is 978×550 at (51, 265),
        // reaching past the hole on every side.
        const core::Size canvas = canvasSize(ratio);
        const float k = shapecanvas::styleScale(style);
        return ToolPicture{
            ApplyMaskToImage(background(canvas), makeMask_margin(canvas, k, shape)),
            shapecanvas::videoBox(canvas, canvasRatio(ratio), video, k)};
    };
}

QImage VideoShapeTool::makeMask_margin(core::Size canvas, float k, int shape)
{
    return shapecanvas::makeMask(canvas, k, shape);
}

QString VideoShapeTool::nextPickPath()
{
    return nextPhotoPath("shape", g_shapePhotos);
}

void VideoShapeTool::fillCommand(EditCmd &cmd) const
{
    cmd.shapeind = shapeind;
}

void VideoShapeTool::updateCmd_preimg(const std::shared_ptr<EditCmd> &cmd, const QImage &picture)
{
    if (!cmd)
        return;
    // A fresh tool that is never shown, so refit touches none of the on-screen tool's state.
    VideoShapeTool tool;
    tool.refit(*cmd, picture);
}

#include "moc_VideoShapeTool.cpp"
