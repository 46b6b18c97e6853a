/*
 * Lets the user pick a colour by touching the GPU preview. willMakePanel creates the loupe,
 * centred at the top of the editor's root view, and a TapEvent that forwards the preview's touches
 * here. tapBegin shows the loupe, and both tapBegin and tapMove colour it from the first touch.
 * tapEnd hides it and hands the colour under the lifted finger, made opaque, to pickColor. Both
 * lookups map the touch through previewPixel onto the editor's still preview image. cleanup
 * detaches the TapEvent and deletes the loupe before the frame's own cleanup.
 */
#include "tools/PickingColorTool.h"

#include "editor/UIImage.h"
#include "platform/core/ConsoleLog.h"
#include "platform/gpu/ImageView.h"
#include "tools/PreviewGeometry.h"
#include "tools/Qm4Dot.h"
#include "tools/TapEvent.h"

PickingColorTool::~PickingColorTool()
{
    // dot is a QPointer, so a loupe already deleted by cleanup or by its parent view is null here,
    // and the delete does nothing.
    delete dot;
}

void PickingColorTool::willMakePanel()
{
    ToolEditor *host = editor();
    if (!host)
        return;
    const int w = host->rootView()->width();
    // The loupe is 100 square, centred horizontally and 10 pixels from the top; on a root 390 wide
    // it spans x 145 to 245.
    dot = new Qm4Dot(QRect((w - 100) / 2, 10, 100, 100), host->rootView());
    dot->hide();
    // The TapEvent is a child of this tool, so it is destroyed with it, and this tool is its
    // delegate.
    et = new TapEvent(this);
    et->setDelegate2(this);
    et->addToView(host->previewGPU());
}

void PickingColorTool::cleanup()
{
    if (et)
        et->removeFromView();
    delete dot;
    ColorToolFrame::cleanup();
}

QColor PickingColorTool::colorUnder(QPointF touch) const
{
    // With no preview, or a touch outside the picture, the loupe shows a fixed opaque grey of 0.3.
    return pictureColorUnder(touch).value_or(QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1));
}

std::optional<QColor> PickingColorTool::pictureColorUnder(QPointF touch) const
{
    ToolEditor *host = editor();
    if (!host || !host->previewGPU())
        return std::nullopt;
    const QImage picture = host->preview();
    const std::optional<QPoint> pixel
        = previewPixel(touch, picture.size(), host->previewGPU()->size());
    if (!pixel)
        return std::nullopt;
    core::consolePrint(
        core::ConsoleStream::Output, QStringLiteral("%1,%2\n").arg(pixel->x()).arg(pixel->y()));
    return UIImage(picture).colorAtPixel(core::Point{double(pixel->x()), double(pixel->y())});
}

void PickingColorTool::showLoupe(const QList<QPointF> &touches)
{
    if (!dot || touches.isEmpty())
        return;
    // Only the first touch drives the loupe.
    const QColor colour = colorUnder(touches.first());
    dot->setColor_g_b_a(colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
    dot->update();
}

void PickingColorTool::tapBegin(const QList<QPointF> &touches)
{
    if (dot) {
        // Type 2 draws a colour disc of radius 20 on the dark panel; raise keeps the loupe above
        // its siblings.
        dot->setType(2);
        dot->setSize(20);
        dot->show();
        dot->raise();
    }
    showLoupe(touches);
}

void PickingColorTool::tapMove(const QList<QPointF> &touches)
{
    showLoupe(touches);
}

void PickingColorTool::tapEnd(const QList<QPointF> &touches)
{
    if (dot)
        dot->hide();
    // A tool without param picks nothing.
    if (touches.isEmpty() || !param)
        return;
    // A finger lifted over the grey margin around the picture picks nothing: the margin's grey
    // is not a colour of the video.
    std::optional<QColor> colour = pictureColorUnder(touches.first());
    if (!colour)
        return;
    // The loupe may show alpha, but the picked colour is made opaque.
    colour->setAlphaF(1);
    pickColor(*colour);
}

#include "moc_PickingColorTool.cpp"
