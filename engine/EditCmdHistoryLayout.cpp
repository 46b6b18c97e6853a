// Where a render item lays its picture out (itemLayout), the picture taken back out of one of
// its frames (stillOfFrame), and a frame laid out from the picture (frameOfStill).

#include "engine/EditCmdHistory.h"
#include "platform/core/QtGeometry.h"
#include "platform/media/MediaLimits.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

using core::AffineTransform;
using core::Rect;
using core::Size;

namespace {

// How much of the picture, each way, a frame must hold to give the still: a canvas covering
// its window spares a pixel or two beyond it, which may lie off the canvas.
constexpr double kHeldShare = 0.98;

// Truncated to an integer, then to an even number, both toward zero.
double evenTruncated(double v)
{
    return static_cast<double>(static_cast<int>(v) / 2 * 2);
}

// How far the shapes of an asked render size and the canvas may differ and still count as
// the same shape, rounded: such a size takes the canvas stretched to fit exactly.
constexpr double kShapeSlack = 0.02;

bool sameShape(Size a, Size b)
{
    const double ratio = (a.width / a.height) / (b.width / b.height);
    return std::max(ratio, 1 / ratio) - 1 <= kShapeSlack;
}

// The transform that takes `from` onto `to`, each side scaled on its own.
AffineTransform rectOntoRect(const Rect &from, const Rect &to)
{
    return core::concat(
        core::concat(AffineTransform::makeTranslation(-from.x(), -from.y()),
            AffineTransform::makeScale(to.width() / from.width(), to.height() / from.height())),
        AffineTransform::makeTranslation(to.x(), to.y()));
}

// Where the picture of `layout` lies in a frame of the item brought to `frame` pixels.
Rect pictureInFrame(const EditCmdHistory::ItemLayout &layout, QSize frame)
{
    return core::concat(layout.placement,
        AffineTransform::makeScale(
            frame.width() / layout.render.width, frame.height() / layout.render.height))
        .apply(Rect(0, 0, layout.picture.width, layout.picture.height));
}

} // namespace

EditCmdHistory::ItemLayout EditCmdHistory::itemLayout(const media::Asset *asset, Size ss) const
{
    ItemLayout layout;
    layout.picture = assSize(asset);
    if (auto geometry = lastCmdofType(EditCmd::kCrop | EditCmd::kTransform)) {
        layout.picture
            = {evenTruncated(geometry->croprc.width()), evenTruncated(geometry->croprc.height())};
    }
    const Size base = layout.picture;

    const auto canvas = lastCmdofType(EditCmd::kCanvas);
    layout.canvas = core::atLeastTwoByTwo(canvas ? canvas->updateSize(base) : base);
    const double cw = layout.canvas.width, ch = layout.canvas.height;
    if (canvas) {
        const Rect window = canvas->updateRect(base);
        layout.placement = rectOntoRect(Rect(0, 0, base.width, base.height), window);
    }

    Size render;
    bool fit = true;
    if (ss.width == 0 || ss.height == 0) {
        if (cw >= 128 && ch >= 128) {
            // A picture larger than the program renders is scaled down into it.
            render = media::cappedPictureSize(layout.canvas);
            fit = render != layout.canvas;
        } else {
            render = {360, static_cast<double>(static_cast<int>(ch * 360 / cw) / 8 * 8)};
        }
    } else {
        render = ss;
    }
    layout.render = core::atLeastTwoByTwo(render);
    const double rw = layout.render.width, rh = layout.render.height;
    if (fit) {
        double sx = rw / cw, sy = rh / ch;
        // An asked size of another shape (a square for a wide clip) is filled by the canvas
        // scaled alike on both axes and centred, its overflow cut off, so nothing is squashed.
        const bool asked = ss.width != 0 && ss.height != 0;
        if (asked && !sameShape(layout.render, layout.canvas))
            sx = sy = std::max(sx, sy);
        const Rect scaled((rw - cw * sx) / 2, (rh - ch * sy) / 2, cw * sx, ch * sy);
        layout.placement = core::concat(layout.placement, rectOntoRect(Rect(0, 0, cw, ch), scaled));
    }
    return layout;
}

QImage EditCmdHistory::stillOfFrame(const QImage &frame, const media::Asset *asset) const
{
    const ItemLayout layout = itemLayout(asset, {0, 0});
    const QSize size(
        static_cast<int>(layout.picture.width), static_cast<int>(layout.picture.height));
    if (frame.isNull() || size.isEmpty())
        return {};
    // The frame may have been read at another size than the item renders.
    const Rect shown = pictureInFrame(layout, frame.size());
    if (frame.size() == size && shown == Rect(0, 0, size.width(), size.height()))
        return frame;
    // A canvas that covers its window with the picture cuts off what lies beyond the canvas: a
    // shape's box and a wide window covered by a tall picture lose much of it. Past the pixel
    // or two a cover spares, the frame no longer holds the picture.
    const Rect inFrame = shown.intersection(Rect(0, 0, frame.width(), frame.height()));
    if (inFrame.width() < shown.width() * kHeldShare
        || inFrame.height() < shown.height() * kHeldShare)
        return {};
    QImage still(size, QImage::Format_RGB32);
    still.fill(Qt::black);
    const Rect target = rectOntoRect(shown, Rect(0, 0, size.width(), size.height())).apply(inFrame);
    QPainter painter(&still);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(core::toQRectF(target), frame, core::toQRectF(inFrame));
    return still;
}

QImage EditCmdHistory::frameOfStill(
    const QImage &still, const media::Asset *asset, QSize bound) const
{
    const ItemLayout layout = itemLayout(asset, {0, 0});
    if (still.isNull())
        return {};
    double scale = 1;
    if (!bound.isEmpty()) {
        scale = std::min(
            {1.0, bound.width() / layout.render.width, bound.height() / layout.render.height});
    }
    const QSize size(std::max(1, int(std::lround(layout.render.width * scale))),
        std::max(1, int(std::lround(layout.render.height * scale))));
    const Rect shown = pictureInFrame(layout, size);
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(core::toQRectF(shown), still);
    return frame;
}
