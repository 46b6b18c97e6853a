/*
 * Supplies the square canvas tool's parts to RatioCanvasTool: the style table, three bars (style,
 * background, ratio), the starting choice, and a canvas maker. The canvas maker is a closure that
 * turns a chosen background into a picture with a window for the video. The closure copies the
 * style, the ratio index and both sizes, so it keeps no reference to the tool that made it.
 * updateCmd_preimg builds a throwaway tool only to refit a stored command to a new picture.
 */
#include "canvas/VideoSquareTool.h"

#include "canvas/CanvasBackgrounds.h"
#include "canvas/CanvasRatios.h"
#include "canvas/SquarePlacement.h"
#include "editor/UIImage.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"

namespace {

// Rows 5 to 7 show their icons out of tag order.
const QKItemInfo kSquareStyleItems[] = {
    {"None", "hhq0.png", 0},
    {"Fit", "hhq1.png", 1},
    {"90% Fit", "hhq2.png", 2},
    {"80% Fit", "hhq3.png", 3},
    {"60% Fit", "hhq4.png", 4},
    {"Fill 1", "hhq7.png", 5},
    {"Fill 2", "hhq5.png", 6},
    {"Fill 3", "hhq6.png", 7},
};

// Each picked photo gets a file of its own for the process.
int g_squarePhotos = 0;

} // namespace

QString VideoSquareTool::toolname() const
{
    return core::localizedString(QStringLiteral("Square"));
}

std::span<const QKItemInfo> VideoSquareTool::styleItems()
{
    return kSquareStyleItems;
}

QStringList VideoSquareTool::segmentTitles() const
{
    return {QStringLiteral("Style"), QStringLiteral("Background"), QStringLiteral("Ratio")};
}

void VideoSquareTool::makeBars()
{
    // The style bar's tags run 0 to 7, matching each entry's row in the table. Only the icon files
    // are out of order.
    addBar({kStyleBar, 10, 5, 10, 9, {25, 25}, 2, QStringLiteral("hhg"), Qt::white},
        styleItems().data(), int(styleItems().size()));
    core::consoleLog(QStringLiteral("1111"));
    const std::span<const QKItemInfo> backgrounds = canvasbackground::items();
    addBar({kBackgroundBar, 5, 5, 3, 3, {30, 30}, 2, QString(), Qt::transparent},
        backgrounds.data(), int(backgrounds.size()));
    core::consoleLog(QStringLiteral("2222"));
    addBar({kRatioBar, 10, 5, 10, 9, {25, 25}, 8, QString(), Qt::white}, ratioItems().data(),
        int(ratioItems().size()));
}

RatioCanvasTool::Choice VideoSquareTool::defaultChoice() const
{
    return Choice{0, 1, 2, 0};
}

void VideoSquareTool::chooseOnOtherBar(int, int64_t tag)
{
    // The bar tag is ignored. Any bar the base class passes on here is treated as the ratio bar,
    // and its entry's tag becomes the ratio index.
    ratioind = int(tag);
}

RatioCanvasTool::CanvasMaker VideoSquareTool::canvasMaker() const
{
    // The picture's size in doubles, copied into the closure together with the video's size
    // `orgsize`.
    const core::Size picture{double(orgimg.width()), double(orgimg.height())};
    return [style = style, ratio = ratioind, picture, video = orgsize](
               const Background &background) -> std::optional<ToolPicture> {
        // Style 0 ignores the background and the ratio. It gives a fully transparent picture of
        // the picture's own size, whose window is the whole picture.
        if (style == 0) {
            return ToolPicture{UIImage::imageWithColor_ss(Qt::transparent, picture).bitmap(),
                core::Rect(0, 0, picture.width, picture.height)};
        }
        // Any other style builds a canvas of the ratio's size, and squareWindow places the video
        // on it. When squareWindow finds no window, no picture results.
        const core::Size canvas = canvasSize(ratio);
        const std::optional<core::Rect> window
            = squareWindow(style, canvas, canvasRatio(ratio), video);
        if (!window)
            return std::nullopt;
        const core::Rect &rc = *window;
        // The background is drawn at the canvas size, and the window rect is then masked out of
        // it. The rect itself is returned as the window.
        return ToolPicture{
            UIImage(background(canvas)).maskRect(rc.x(), rc.y(), rc.width(), rc.height()).bitmap(),
            rc};
    };
}

QString VideoSquareTool::nextPickPath()
{
    // Paths are built with the prefix "square" and this tool's own counter, kept apart from the
    // counters of other tools.
    return nextPhotoPath("square", g_squarePhotos);
}

void VideoSquareTool::updateCmd_preimg(const std::shared_ptr<EditCmd> &cmd, const QImage &picture)
{
    // A null command is left alone.
    if (!cmd)
        return;
    // A fresh tool does the refit, so no tool on screen is touched.
    VideoSquareTool tool;
    tool.refit(*cmd, picture);
}

#include "moc_VideoSquareTool.cpp"
