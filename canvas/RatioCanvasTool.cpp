/*
 * Implements the common part of the ratio canvases. setup builds the panel, overlay, segments and
 * bars, then restores the choice of the newest canvas command of the same subtype, or uses the
 * subclass's defaults. A bar tap changes the style, the background or, through the subclass, some
 * other choice, and then redraws through updateUI, which is updateImage followed by layoutOverlay.
 * updateImage runs the subclass's canvasMaker with nowimg as the background; nowCmd records the
 * resulting picture and window, and refit replays a stored command onto a new picture.
 */
#include "canvas/RatioCanvasTool.h"

#include "canvas/CanvasBackgrounds.h"
#include "canvas/PhotoPreparation.h"
#include "editor/UIImage.h"
#include "platform/core/QtGeometry.h"

void RatioCanvasTool::setup()
{
    const std::shared_ptr<EditCmd> last = lastCmdofType(EditCmd::kCanvas);
    makePanel();
    makeOverlay();
    makeSegments(segmentTitles());
    makeBars();
    // A canvas command of another subtype does not count, so this tool then starts from its
    // defaults.
    const bool restored = last && last->subtype == subtype();
    if (restored) {
        applyChoice(choiceOf(*last));
        tmpimg = last->tmpimg;
    } else {
        applyChoice(defaultChoice());
    }
    // The tool becomes the bars' delegate only after applyChoice has selected the starting items.
    becomeDelegateOfBars();
    // A restored photo background is shown through reopenOnSavedPhoto, because only the photo's
    // file path, not its picture, was read back from the command.
    if (restored && imageind == canvasbackground::kPhoto)
        reopenOnSavedPhoto(*last);
    else
        updateUI();
    slideIn();
}

RatioCanvasTool::Choice RatioCanvasTool::choiceOf(const EditCmd &cmd) const
{
    // The shape index is copied into the choice as well, but applyChoice here only uses ratio,
    // style and background.
    return Choice{cmd.ratioind, cmd.styleind, cmd.imageind, cmd.shapeind};
}

void RatioCanvasTool::applyChoice(const Choice &choice)
{
    ratioind = choice.ratio;
    style = choice.style;
    imageind = choice.background;
    selectOnBar(kRatioBar, ratioind);
    selectOnBar(kStyleBar, style);
    selectOnBar(kBackgroundBar, imageind);
}

void RatioCanvasTool::selectOnBar(int barTag, int index)
{
    // Selects on every live bar that carries the tag; bars already destroyed are skipped.
    for (const QPointer<QKTabBar> &bar : bars()) {
        if (bar && this->barTag(bar) == barTag)
            bar->selectItem(index);
    }
}

std::shared_ptr<EditCmd> RatioCanvasTool::nowCmd()
{
    // The picture and its window are stored as watermark and waterrect; fillCommand lets a
    // subclass add its own field last.
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCanvas;
    cmd->watermark = dstimg;
    cmd->waterrect = dstrc;
    cmd->imageind = imageind;
    cmd->ratioind = ratioind;
    cmd->styleind = style;
    cmd->tmpimg = tmpimg;
    cmd->subtype = subtype();
    fillCommand(*cmd);
    return cmd;
}

// ptr is the tapped item's tag. The return value is always 0.
int RatioCanvasTool::barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int)
{
    const int tag = barTag(bar);
    if (tag == kStyleBar) {
        style = int(ptr);
    } else if (tag == kBackgroundBar) {
        // The photo entry changes nothing until a photo is picked.
        if (ptr == canvasbackground::kPhoto) {
            openPhotoPicker();
            return 0;
        }
        imageind = int(ptr);
    } else {
        chooseOnOtherBar(tag, ptr);
    }
    updateUI();
    return 0;
}

// canvasMaker is captured by value, so the returned function keeps its own copy of the choices;
// when the maker finds no fitting window, an empty ToolPicture comes back.
CanvasToolFrame::PictureMaker RatioCanvasTool::photoMaker() const
{
    return [make = canvasMaker()](const QImage &photo) {
        const QString what = QString::number(canvasbackground::kPhoto);
        return make([&](core::Size canvas) {
            return canvasbackground::coverCanvas(photo, canvas, what);
        }).value_or(ToolPicture{});
    };
}

CanvasToolFrame::PhotoKeeping RatioCanvasTool::photoKeeping()
{
    return {prepareCanvasPhoto, nextPickPath()};
}

// Makes the photo the current background, with the kept picture in memory and its file in tmpimg
// for the command.
void RatioCanvasTool::photoPicked(const QImage &kept, const QString &file)
{
    pickimg = kept;
    tmpimg = file;
    imageind = canvasbackground::kPhoto;
}

void RatioCanvasTool::updateImage()
{
    const std::optional<ToolPicture> made
        = canvasMaker()([this](core::Size canvas) { return nowimg(canvas); });
    if (made)
        takePicture(*made);
}

void RatioCanvasTool::updateUI()
{
    updateImage();
    layoutOverlay();
}

// The frosted blur is made once from orgimg and kept in blurimg. Indexes after kPhoto up to kLast
// pick a bundled picture, and any other index, such as one past kLast, falls back to the original
// picture.
QImage RatioCanvasTool::nowimg(core::Size canvas)
{
    QImage source;
    if (imageind == canvasbackground::kBlurred) {
        if (blurimg.isNull())
            blurimg = canvasbackground::frostedBlur(orgimg);
        source = blurimg;
    } else if (imageind == canvasbackground::kPhoto) {
        source = pickimg;
    } else if (imageind > canvasbackground::kPhoto && imageind <= canvasbackground::kLast) {
        source = canvasbackground::resourcePicture(imageind);
    } else {
        source = orgimg;
    }
    return canvasbackground::coverCanvas(source, canvas, QString::number(imageind));
}

// The order matters: the choice is applied first so that imageind tells whether the photo must be
// read from tmpimg, and only then is the picture rebuilt and written back into the command.
void RatioCanvasTool::refit(EditCmd &cmd, const QImage &picture)
{
    applyChoice(choiceOf(cmd));
    tmpimg = cmd.tmpimg;
    orgimg = picture;
    orgsize = core::Size{double(picture.width()), double(picture.height())};
    if (imageind == canvasbackground::kPhoto)
        pickimg = UIImage::imageWithContentsOfFile(tmpimg).bitmap();
    updateImage();
    cmd.watermark = dstimg;
    cmd.waterrect = dstrc;
}

// With style 0, or no canvas picture, the preview simply fills the overlay. Otherwise k scales
// canvas pixels to overlay pixels: an overlay 300 wide over a 1200-wide canvas gives k = 0.25, so
// a window of (100, 200, 800, 600) is placed at (25, 50, 200, 150).
void RatioCanvasTool::layoutOverlay()
{
    if (!overimg || !overimg2)
        return;
    overimg2->setImage(dstimg);
    overimg->setGeometry(core::toQRect(getrc()));
    const bool whole = style == 0 || dstimg.isNull();
    const int grow = whole ? 0 : overhang();
    overimg2->setGeometry(overimg->rect().adjusted(-grow, -grow, grow, grow));
    ui::ImageView *picture = editor() ? editor()->previewImg() : nullptr;
    if (!picture)
        return;
    if (whole) {
        picture->setGeometry(overimg->rect());
        return;
    }
    const float k = float(overimg->width()) / float(dstimg.width());
    picture->setGeometry(core::toQRect(
        core::Rect(k * dstrc.x(), k * dstrc.y(), k * dstrc.width(), k * dstrc.height())));
}

#include "moc_RatioCanvasTool.cpp"
