#include "canvas/RWCropView.h"

#include "canvas/RWCropRectView.h"
#include "editor/QKTabBar.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "shared/NResizeControl.h"

#include <QMouseEvent>

// What the user's fingers do on the crop surface: handle drags, the rotation, and touches that
// put the ratio bar away.

namespace {

// How far the crop area may pass the editing rectangle while a handle moves before it zooms.
constexpr double kEdgeSlack = 5;

} // namespace

void RWCropView::cropRectViewDidBeginEditing(RWCropRectView *)
{
    m_resizing = true;
}

void RWCropView::cropRectViewEditingChanged(RWCropRectView *view)
{
    const core::Rect capped = cappedCropRectInImageRectWithCropRectView(view);
    layoutCropRectViewWithCropRect(capped);
    automaticZoomIfEdgeTouched(capped);
}

void RWCropView::cropRectViewDidEndEditing(RWCropRectView *view)
{
    m_resizing = false;
    zoomToCropRect(view->frame());
}

core::Rect RWCropView::cappedCropRectInImageRectWithCropRectView(RWCropRectView *view) const
{
    const core::Rect c = view->frame();
    const core::Rect photo = zoomingFrame();
    core::Rect out = c;
    // Each new side takes the other along by the same factor while the ratio is kept.
    auto setWidth = [&](double w) {
        if (m_keepingCropAspectRatio && out.width() != 0)
            out.size.height *= w / out.width();
        out.size.width = w;
    };
    auto setHeight = [&](double h) {
        if (m_keepingCropAspectRatio && out.height() != 0)
            out.size.width *= h / out.height();
        out.size.height = h;
    };
    if (c.minX() < photo.minX()) {
        out.origin.x = photo.minX();
        setWidth(c.maxX() - photo.minX());
    }
    if (c.minY() < photo.minY()) {
        out.origin.y = photo.minY();
        setHeight(c.maxY() - photo.minY());
    }
    if (c.maxX() > photo.maxX())
        setWidth(photo.maxX() - out.x());
    if (c.maxY() > photo.maxY())
        setHeight(photo.maxY() - out.y());
    return out;
}

void RWCropView::automaticZoomIfEdgeTouched(const core::Rect &r)
{
    const core::Rect &e = m_editingRect;
    if (r.minX() < e.minX() - kEdgeSlack || r.maxX() > e.maxX() + kEdgeSlack
        || r.minY() < e.minY() - kEdgeSlack || r.maxY() > e.maxY() + kEdgeSlack)
        zoomToCropRect(cropRectView->frame());
}

void RWCropView::handleRotation(ui::RotationGestureRecognizer *recognizer)
{
    using State = ui::RotationGestureRecognizer::State;
    if (imageView) {
        imageView->setTransform(
            QTransform().rotateRadians(recognizer->rotation()) * imageView->transform());
        recognizer->setRotation(0);
    }
    switch (recognizer->state()) {
    case State::Began:
        cropRectView->setShowsGridMinor(true);
        break;
    case State::Ended:
    case State::Cancelled:
        cropRectView->setShowsGridMinor(false);
        break;
    default:
        break;
    }
}

bool RWCropView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == zoomingView && event->type() == QEvent::Resize && imageView)
        imageView->setGeometry(zoomingView->rect());
    if (event->type() == QEvent::MouseButtonPress && tabBar) {
        // A touch on a handle or on the photo puts the ratio bar away.
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF at = mapFromGlobal(mouse->globalPosition());
        const bool onHandle = qobject_cast<NResizeControl *>(watched) != nullptr;
        if (onHandle || core::toQRectF(zoomingFrame()).contains(at))
            tabBar->hide();
    }
    return QWidget::eventFilter(watched, event);
}
