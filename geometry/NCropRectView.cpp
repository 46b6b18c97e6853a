/*
 * The crop rectangle keeps its frame apart from the widget's geometry, which is the frame grown by
 * half a handle. Every setFrame lays out the handles again, recomputes the touch mask and
 * repaints. Corner handles report drags through the resize-control calls: each step builds a
 * rectangle from the drag's start, clamps it to the limit and tells the crop delegate. A pan
 * inside moves the frame from where the pan began. The four dimming strips are siblings in the
 * parent, made once by setWholerc and laid out by reback. setFrame leaves them alone, so the drag
 * paths and cropRectChange call reback after it.
 */
#include "geometry/NCropRectView.h"

#include "geometry/NCropRectViewDelegate.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewTag.h"
#include "shared/CropRectDrawing.h"
#include "shared/NResizeControl.h"

#include <QPainter>
#include <QRegion>

namespace {

// How far the widget reaches beyond the frame: half a handle, so the corner handles lie whole
// inside it.
constexpr double kOutset = NResizeControl::kSize / 2.0;

// Maps a corner handle's view tag to the handle it names. Any other tag gives None, which is
// passed on as is.
ResizeHandle handleForTag(int tag)
{
    switch (tag) {
    case NCropRectView::kTopLeftTag:
        return ResizeHandle::TopLeft;
    case NCropRectView::kTopRightTag:
        return ResizeHandle::TopRight;
    case NCropRectView::kBottomLeftTag:
        return ResizeHandle::BottomLeft;
    case NCropRectView::kBottomRightTag:
        return ResizeHandle::BottomRight;
    default:
        return ResizeHandle::None;
    }
}

} // namespace

NCropRectView::NCropRectView(const core::Rect &frame, QWidget *parent, bool hideBorder)
    : QWidget(parent)
    , m_hideBorder(hideBorder)
{
    if (!m_hideBorder) {
        // Each handle is written into its member through the pointer and is later known only by
        // its tag, so the tags must stay distinct and match handleForTag.
        const std::pair<QPointer<NResizeControl> *, int> corners[] = {
            {&topLeftCornerView, kTopLeftTag},
            {&topRightCornerView, kTopRightTag},
            {&bottomLeftCornerView, kBottomLeftTag},
            {&bottomRightCornerView, kBottomRightTag},
        };
        for (const auto &[corner, tag] : corners) {
            auto *handle = new NResizeControl(this);
            handle->delegate = this;
            ui::setTag(handle, tag);
            *corner = handle;
        }
        // The pan covers the whole widget, but touches outside the mask set by updateMask pass to
        // the views below.
        auto *pan = new ui::PanGestureRecognizer(this);
        connect(pan, &ui::PanGestureRecognizer::panned, this, [this, pan] { handlePan(pan); });
    }
    // setFrame runs after the handles exist, so layoutSubviews and updateMask see them. In
    // display-only mode there are no handles and no mask.
    setFrame(frame);
    show();
}

NCropRectView::~NCropRectView()
{
    // The strips are children of the parent, not of this view, so they would outlive it without
    // this. Strips already deleted read as null through their guards.
    for (QWidget *strip : {backviewl.data(), backviewr.data(), backviewt.data(), backviewd.data()})
        delete strip;
    core::consoleLog(QStringLiteral("remove cropview"));
}

void NCropRectView::setFrame(const core::Rect &frame)
{
    m_frame = frame;
    // The negative inset grows the geometry by kOutset on every side. For example, a frame at
    // 100,100 of 200 x 150 with a 22-point outset gives a widget at 78,78 of 244 x 194, rounded by
    // toQRect.
    setGeometry(core::toQRect(frame.insetBy(-kOutset, -kOutset)));
    // The layout and the mask are computed from the new geometry, so they must follow setGeometry.
    layoutSubviews();
    updateMask();
    update();
}

void NCropRectView::setWholerc(const core::Rect &rect)
{
    m_wholerc = rect;
    // backviewl stands for all four strips, since they are always made together.
    if (backviewl || !parentWidget())
        return;
    for (QPointer<QWidget> *strip : {&backviewl, &backviewr, &backviewt, &backviewd}) {
        auto *view = new QWidget(parentWidget());
        ui::setBackgroundColor(view, QColor(0, 0, 0, 128));
        // Each strip goes below the crop view, so its border and handles stay on top.
        view->stackUnder(this);
        view->show();
        *strip = view;
    }
    reback();
}

void NCropRectView::reback()
{
    // There is nothing to lay out before setWholerc has made the strips.
    if (!backviewl)
        return;
    const DimmingStrips strips = dimmingStrips(m_frame, m_wholerc);
    backviewl->setGeometry(core::toQRect(strips.left));
    backviewr->setGeometry(core::toQRect(strips.right));
    backviewt->setGeometry(core::toQRect(strips.top));
    backviewd->setGeometry(core::toQRect(strips.bottom));
}

void NCropRectView::setKeepingAspectRatio_aspect(bool keep, float aspect)
{
    keepingAspectRatio = keep;
    // The ratio is stored inverted, as height / width: 16:9 gives aspect 1.778 and stores 0.5625.
    // A zero aspect, or keep false, stores 0, which means free.
    fixedAspectRatio = (keep && aspect != 0) ? 1.0 / aspect : 0;
}

void NCropRectView::setShowsGridMajor(bool shows)
{
    m_showsGridMajor = shows;
    update();
}

void NCropRectView::setShowsGridMinor(bool shows)
{
    m_showsGridMinor = shows;
    update();
}

core::Rect NCropRectView::fixmove_trans(const core::Rect &rect, core::Point translation) const
{
    // Without a limit the rectangle follows the finger freely.
    if (!haslimit)
        return core::Rect(
            rect.x() + translation.x, rect.y() + translation.y, rect.width(), rect.height());
    // The move starts from the rectangle at the pan's start, not from the current frame, so
    // `translation` is the whole drag so far.
    return fixMoveRect(rect, translation, limitrc);
}

core::Rect NCropRectView::fixrc_tt_nrc(
    const core::Rect &rect, int tag, const core::Rect &initial) const
{
    if (!haslimit)
        return rect;
    // fixedAspectRatio is passed whatever keepingAspectRatio says; setKeepingAspectRatio_aspect
    // stores 0 when the ratio is not kept.
    return fixCornerRect(rect, handleForTag(tag), initial, limitrc, fixedAspectRatio, kMinimumSide);
}

core::Rect NCropRectView::cropRectMakeWithResizeControlView(NResizeControl *handle) const
{
    const double ratio = keepingAspectRatio ? fixedAspectRatio : 0;
    // The rectangle is built from initialRect, the frame when the drag began, plus the handle's
    // translation, so each step recomputes from the start instead of adding up. The current frame
    // is passed as well.
    return cropRectMake(
        handleOf(handle), initialRect, handle->translation, ratio, kMinimumSide, m_frame);
}

ResizeHandle NCropRectView::handleOf(const NResizeControl *control) const
{
    // A control of another view, or none, maps to None whatever its tag says.
    if (!control || control->parentWidget() != this)
        return ResizeHandle::None;
    return handleForTag(ui::tag(control));
}

void NCropRectView::resizeControlViewDidBeginResizing(NResizeControl *)
{
    // Every later resize step of this drag is measured from this snapshot.
    initialRect = m_frame;
    if (delegate)
        delegate->cropRectViewDidBeginEditing(this);
}

void NCropRectView::resizeControlViewDidResize(NResizeControl *control)
{
    const core::Rect proposed = cropRectMakeWithResizeControlView(control);
    // The proposed rectangle is clamped against initialRect and the limit before it becomes the
    // frame. reback follows because setFrame does not move the strips.
    setFrame(fixrc_tt_nrc(proposed, ui::tag(control), initialRect));
    reback();
    if (delegate)
        delegate->cropRectViewEditingChanged(this);
}

void NCropRectView::resizeControlViewDidEndResizing(NResizeControl *)
{
    if (delegate)
        delegate->cropRectViewDidEndEditing(this);
}

void NCropRectView::handlePan(ui::PanGestureRecognizer *recognizer)
{
    switch (recognizer->state()) {
    case ui::PanGestureRecognizer::State::Began:
        // Began only records the start; the frame changes on Changed. Unlike corner drags, pans
        // call no delegate method.
        startFrame = m_frame;
        break;
    case ui::PanGestureRecognizer::State::Changed: {
        const QPointF t = recognizer->translation();
        setFrame(fixmove_trans(startFrame, core::Point{t.x(), t.y()}));
        reback();
        core::consoleLog(QStringLiteral("handle pan"));
        break;
    }
    default:
        break;
    }
}

void NCropRectView::layoutSubviews()
{
    // The frame's corners in the widget's own coordinates.
    const double left = m_frame.x() - x();
    const double top = m_frame.y() - y();
    const double right = left + m_frame.width();
    const double bottom = top + m_frame.height();
    const std::pair<NResizeControl *, QPointF> corners[] = {
        {topLeftCornerView, {left, top}},
        {topRightCornerView, {right, top}},
        {bottomLeftCornerView, {left, bottom}},
        {bottomRightCornerView, {right, bottom}},
    };
    for (const auto &[handle, corner] : corners) {
        if (!handle)
            continue;
        const QSizeF size = handle->size();
        // Each handle is centred on its corner, which with the outset puts it wholly inside the
        // widget.
        handle->move(
            QPointF(corner.x() - size.width() / 2, corner.y() - size.height() / 2).toPoint());
    }
}

void NCropRectView::updateMask()
{
    if (m_hideBorder)
        return;
    const QPointF offset(m_frame.x() - x(), m_frame.y() - y());
    // The frame is grown by the border's outset, so touches on the drawn border reach the view.
    const QRectF bordered = QRectF(offset, QSizeF(m_frame.width(), m_frame.height()))
                                .adjusted(-kCropBorderOutset, -kCropBorderOutset, kCropBorderOutset,
                                    kCropBorderOutset);
    // toAlignedRect rounds outward, so the region never falls short of the border.
    QRegion region(bordered.toAlignedRect());
    for (NResizeControl *handle : {topLeftCornerView.data(), topRightCornerView.data(),
             bottomLeftCornerView.data(), bottomRightCornerView.data()}) {
        if (handle)
            region += handle->geometry();
    }
    // Touches on the rest of the outset margin fall through to the views below.
    setMask(region);
}

void NCropRectView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Painting happens in frame coordinates, with the origin at the frame's top-left inside the
    // larger widget.
    painter.translate(m_frame.x() - x(), m_frame.y() - y());
    // The grid is drawn even for a display-only rectangle; only the border depends on hideBorder.
    paintCropGrid(painter, m_frame.width(), m_frame.height(), m_showsGridMajor, m_showsGridMinor);
    if (!m_hideBorder)
        paintCropBorder(painter, m_frame.width(), m_frame.height(), QStringLiteral("NBorder.png"));
}

#include "moc_NCropRectView.cpp"
