/*
 * Builds the pieces of the shape canvas from plain sizes. styleScale turns a size style into a
 * scale k. videoBox sizes and centres the video's window behind the shape at that k. makeMask
 * loads the shape picture, scales it to the canvas times k and centres it on a white canvas. Both
 * the box and the mask are made even with evenTowardZero, and both are centred on the canvas.
 */
#include "canvas/ShapeCanvas.h"

#include "canvas/SquarePlacement.h"
#include "editor/UIImage.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"

namespace shapecanvas {

float styleScale(int style)
{
    // Indexed by style. Entry 0 is never read, because style 0 and any style past 7 return 1
    // before the lookup.
    static const float kScales[] = {1.0f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
    if (style < 1 || style > 7)
        return 1.0f;
    return kScales[style];
}

core::Rect videoBox(core::Size canvas, CanvasRatio ratio, core::Size video, float k)
{
    const double W = canvas.width;
    const double H = canvas.height;
    const double pw = video.width;
    const double ph = video.height;
    int w0 = 0;
    int h0 = 0;
    // A video narrower than the canvas ratio keys the box's width, and any other video keys its
    // height. Example: a 1080×1080 canvas, ratio 1:1, a 1920×1080 video and k 0.5 give h0 = 540 +
    // 9 = 549 and w0 = 976. That makes a box of 978×550 at (51, 265), which covers the centred
    // 540×540 mask.
    if (ratio.h * pw < ratio.w * ph) {
        w0 = int(float(W) * k) + 9;
        h0 = int(w0 * ph / pw);
    } else {
        h0 = int(float(H) * k) + 9;
        w0 = int(h0 * pw / ph);
    }
    const double w = evenTowardZero(w0) + 2;
    const double h = evenTowardZero(h0) + 2;
    return core::Rect((W - w) / 2, (H - h) / 2, w, h);
}

QImage makeMask(core::Size canvas, float k, int shapeind)
{
    // The scale is widened before the product here, which makes 90 % and 70 % masks two
    // pixels smaller than the box's single-precision product.
    const double mw = evenTowardZero(canvas.width * double(k));
    const double mh = evenTowardZero(canvas.height * double(k));
    // Shape pictures are numbered from 1 on disk, so shapeind 0 loads SH001.png.
    const QString name = QString::asprintf("SH%03d.png", shapeind + 1);
    const QString path = core::resourcePath(name);
    UIImage shape = path.isEmpty() ? UIImage() : UIImage::imageWithContentsOfFile(path);
    if (shape.isEmpty()) {
        core::consoleLog(QStringLiteral("shape %1 cannot be loaded").arg(name));
        QImage open(int(mw), int(mh), QImage::Format_RGB32);
        open.fill(Qt::black);
        shape = UIImage(open);
    }
    const UIImage scaled = shape.vImageScaledImage(core::Size{mw, mh});
    return scaled
        .resizeAndcrop_dstRect_orgRect_color(canvas,
            core::Rect((canvas.width - mw) / 2, (canvas.height - mh) / 2, mw, mh),
            core::Rect(0, 0, mw, mh), Qt::white)
        .bitmap();
}

} // namespace shapecanvas
