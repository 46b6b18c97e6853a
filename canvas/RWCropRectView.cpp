/*
 * Implements the crop rectangle widget: eight NResizeControl handles as its children, plus a
 * separate surface widget in the same parent, stacked just under it, that paints the grid and
 * border. setFrame stores the unrounded frame, grows the widget by half a handle on every side,
 * lays out the handles and masks the widget to them, so only the handles take mouse input. A drag
 * runs begin, resize, end: begin records initialRect, and each resize proposes a frame from
 * initialRect and the handle's translation, applies it and tells the delegate.
 */
#include "canvas/RWCropRectView.h"

#include "canvas/RWCropRectViewDelegate.h"
#include "platform/core/QtGeometry.h"
#include "shared/CropRectDrawing.h"
#include "shared/NResizeControl.h"

#include <QPainter>
#include <QRegion>
#include <functional>

namespace {

// How far the widgets reach beyond the frame: half a handle, so the handles lie whole inside.
constexpr double kOutset = NResizeControl::kSize / 2.0;

// Draws what its owner paints and takes no touches, so they reach what lies below.
class CropRectSurface : public QWidget {
public:
    CropRectSurface(QWidget *parent, std::function<void(QPainter &)> paint)
        : QWidget(parent)
        , m_paint(std::move(paint))
    {
        // Mouse events pass through this surface to the widgets beneath it in the parent.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter &)> m_paint;
};

} // namespace

RWCropRectView::RWCropRectView(QWidget *parent)
    : QWidget(parent)
{
    // Each handle gets this view as parent and delegate, so its drags come back through the three
    // resizeControlView methods.
    for (QPointer<NResizeControl> *handle :
        {&topLeftCornerView, &topRightCornerView, &bottomLeftCornerView, &bottomRightCornerView,
            &topEdgeView, &leftEdgeView, &bottomEdgeView, &rightEdgeView}) {
        auto *control = new NResizeControl(this);
        control->delegate = this;
        *handle = control;
    }
    // The surface lives in the parent rather than in this widget because this widget's mask, which
    // covers only the handles, would clip its painting; it is deleted by hand in the destructor.
    m_surface = new CropRectSurface(parent, [this](QPainter &painter) { paintSurface(painter); });
    m_surface->stackUnder(this);
    // The first setFrame with an empty rect gives the handles a layout and the widget a mask
    // before it is ever shown.
    setFrame(core::Rect());
}

RWCropRectView::~RWCropRectView()
{
    // m_surface is a QPointer, so it reads null here if the parent has already deleted the
    // surface, and deleting null does nothing.
    delete m_surface;
}

void RWCropRectView::setFrame(const core::Rect &frame)
{
    m_frame = frame;
    // Example: with a handle kSize of 20, kOutset is 10, so a frame at (50, 60) sized 200 x 100
    // gives a widget at (40, 50) sized 220 x 120.
    const QRect outer = core::toQRect(frame.insetBy(-kOutset, -kOutset));
    setGeometry(outer);
    if (m_surface) {
        m_surface->setGeometry(outer);
        m_surface->update();
    }
    // The handles are laid out before the mask is built, since the mask is the union of their new
    // geometries.
    layoutSubviews();
    QRegion handles;
    for (const QObject *child : children()) {
        if (auto *handle = qobject_cast<const NResizeControl *>(child))
            handles += handle->geometry();
    }
    // Outside the handle rectangles the widget neither paints nor takes mouse events, which go to
    // the widgets beneath.
    setMask(handles);
}

void RWCropRectView::showEvent(QShowEvent *)
{
    // The surface is not a child of this widget, so it is shown and hidden by hand to follow it.
    if (m_surface)
        m_surface->show();
}

void RWCropRectView::hideEvent(QHideEvent *)
{
    if (m_surface)
        m_surface->hide();
}

void RWCropRectView::setShowsGridMajor(bool shows)
{
    m_showsGridMajor = shows;
    if (m_surface)
        m_surface->update();
}

void RWCropRectView::setShowsGridMinor(bool shows)
{
    m_showsGridMinor = shows;
    if (m_surface)
        m_surface->update();
}

void RWCropRectView::setKeepingAspectRatio_aspect(bool keep, float aspect)
{
    keepingAspectRatio = keep;
    // The argument is width / height but the stored value is height / width: aspect 1.5 stores
    // 0.667, and keep false or aspect 0 stores 0, meaning a free drag.
    fixedAspectRatio = (keep && aspect != 0) ? 1.0 / aspect : 0;
}

core::Rect RWCropRectView::cropRectMakeWithResizeControlView(NResizeControl *handle) const
{
    // A stored ratio counts only while keepingAspectRatio is set, so clearing the flag frees the
    // drag without resetting the ratio.
    const double ratio = keepingAspectRatio ? fixedAspectRatio : 0;
    // Without a limit step to correct it, a rectangle held at its minimum keeps the edges
    // opposite the handle where they were, so a handle dragged too far never moves it.
    return cropRectMake(handleOf(handle), initialRect, handle->translation, ratio, kMinimumSide,
        m_frame, MinimumAnchor::OppositeEdges);
}

ResizeHandle RWCropRectView::handleOf(const NResizeControl *control) const
{
    // Maps a control to its role by comparing pointers with the eight handle members; a null or
    // unknown control gives ResizeHandle::None.
    const std::pair<const NResizeControl *, ResizeHandle> handles[] = {
        {topLeftCornerView, ResizeHandle::TopLeft},
        {topRightCornerView, ResizeHandle::TopRight},
        {bottomLeftCornerView, ResizeHandle::BottomLeft},
        {bottomRightCornerView, ResizeHandle::BottomRight},
        {topEdgeView, ResizeHandle::TopEdge},
        {leftEdgeView, ResizeHandle::LeftEdge},
        {bottomEdgeView, ResizeHandle::BottomEdge},
        {rightEdgeView, ResizeHandle::RightEdge},
    };
    for (const auto &[handle, which] : handles) {
        if (control && handle == control)
            return which;
    }
    return ResizeHandle::None;
}

NResizeControl *RWCropRectView::handleAt(QPoint point) const
{
    // The point arrives in parent coordinates while handle geometries are in this widget's, so the
    // widget's position is subtracted; corners are tried before edges and the first hit wins.
    const QPoint local = point - pos();
    for (NResizeControl *handle : {topLeftCornerView.data(), topRightCornerView.data(),
             bottomLeftCornerView.data(), bottomRightCornerView.data(), topEdgeView.data(),
             leftEdgeView.data(), bottomEdgeView.data(), rightEdgeView.data()}) {
        if (handle && handle->geometry().contains(local))
            return handle;
    }
    return nullptr;
}

void RWCropRectView::resizeControlViewDidBeginResizing(NResizeControl *)
{
    // The frame at drag start is kept because each later proposal is computed from it plus the
    // handle's whole translation, not from the previous step.
    initialRect = m_frame;
    if (delegate)
        delegate->cropRectViewDidBeginEditing(this);
}

void RWCropRectView::resizeControlViewDidResize(NResizeControl *control)
{
    // The proposal is applied before the delegate hears of it, so the delegate sees the proposed
    // frame and may then set another one.
    setFrame(cropRectMakeWithResizeControlView(control));
    if (delegate)
        delegate->cropRectViewEditingChanged(this);
}

void RWCropRectView::resizeControlViewDidEndResizing(NResizeControl *)
{
    if (delegate)
        delegate->cropRectViewDidEndEditing(this);
}

void RWCropRectView::layoutSubviews()
{
    // The frame's corners in the widget's own coordinates.
    const double left = m_frame.x() - x();
    const double top = m_frame.y() - y();
    const double right = left + m_frame.width();
    const double bottom = top + m_frame.height();
    auto centreOn = [](NResizeControl *handle, double cx, double cy) {
        // Each handle is centred on its point, with its top-left corner rounded to whole pixels.
        handle->move(QPointF(cx - handle->width() / 2.0, cy - handle->height() / 2.0).toPoint());
    };
    centreOn(topLeftCornerView, left, top);
    centreOn(topRightCornerView, right, top);
    centreOn(bottomLeftCornerView, left, bottom);
    centreOn(bottomRightCornerView, right, bottom);
    // The edge handles keep their thickness and fill the gaps between the corner handles.
    const QRect tl = topLeftCornerView->geometry();
    const QRect tr = topRightCornerView->geometry();
    const QRect bl = bottomLeftCornerView->geometry();
    const QRect br = bottomRightCornerView->geometry();
    const int thickness = NResizeControl::kSize;
    const int half = thickness / 2;
    // Example: with corner handles 20 wide at x 0 to 19 and 200 to 219, the top edge handle starts
    // at 20 and is 180 wide.
    topEdgeView->setGeometry(
        tl.right() + 1, int(top) - half, tr.left() - tl.right() - 1, thickness);
    leftEdgeView->setGeometry(
        int(left) - half, tl.bottom() + 1, thickness, bl.top() - tl.bottom() - 1);
    // The bottom edge handle takes its top from the bottom-left corner handle, not from the
    // frame's bottom line less half a thickness as the other edges do.
    bottomEdgeView->setGeometry(bl.right() + 1, bl.top(), br.left() - bl.right() - 1, thickness);
    rightEdgeView->setGeometry(
        int(right) - half, tr.bottom() + 1, thickness, br.top() - tr.bottom() - 1);
}

void RWCropRectView::paintSurface(QPainter &painter) const
{
    // The surface shares this widget's geometry, so shifting by the frame's offset inside it puts
    // the grid and border on the frame itself.
    painter.translate(m_frame.x() - x(), m_frame.y() - y());
    paintCropGrid(painter, m_frame.width(), m_frame.height(), m_showsGridMajor, m_showsGridMinor);
    paintCropBorder(painter, m_frame.width(), m_frame.height(), QStringLiteral("RWCropBorder"));
}

#include "moc_RWCropRectView.cpp"
