/*
 * Implements the crop surface: a ScrollView holding a zooming view with the photo, an
 * RWCropRectView on top, and four translucent white washes covering everything outside the crop
 * area. The crop area is m_scrollFrame, expressed through the scroll view's content inset rather
 * than its geometry, and setScrollFrame moves that area while the content offset follows it.
 * layoutSubviews builds the photo views once there is a photo and room for them, and
 * zoomToCropRect_andCenter fits a crop area into the editing rectangle and zooms the content to
 * match. croppingJob captures the photo, the crop in photo points and the angle for croppedPhoto
 * to run later.
 */
#include "canvas/RWCropView.h"

#include "canvas/RWCropRectView.h"
#include "canvas/UIImageRWCrop.h"
#include "editor/QKTabBar.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "shared/NResizeControl.h"

#include <cmath>

namespace {

constexpr double kMaximumZoom = 20;
constexpr double kHorizontalInset = 20;
// The interface stands upright in the phone window, so the portrait inset applies.
constexpr double kPortraitVerticalInset = 37;
constexpr int kPortrait = 1;

} // namespace

RWCropView::RWCropView(const core::Rect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(core::toQRect(frame));
    commonInit();
}

RWCropView::~RWCropView() = default;

void RWCropView::commonInit()
{
    scrollView = new ui::ScrollView(this);
    scrollView->setGeometry(rect());
    scrollView->setMaximumZoomScale(kMaximumZoom);
    // A released drag stops where it is.
    scrollView->setDecelerates(false);
    auto *rotation = new ui::RotationGestureRecognizer(scrollView);
    // Two-finger rotations on the scroll view go to handleRotation, which gets the recognizer so
    // it can read the gesture.
    connect(rotation, &ui::RotationGestureRecognizer::rotated, this,
        [this, rotation] { handleRotation(rotation); });
    // The scroll view, its content view, the zooming view and every handle all report their events
    // to this view's eventFilter.
    scrollView->installEventFilter(this);
    scrollView->contentView()->installEventFilter(this);

    cropRectView = new RWCropRectView(this);
    cropRectView->delegate = this;
    // findChildren reaches the eight handles because RWCropRectView creates them as its own
    // children.
    for (NResizeControl *handle : cropRectView->findChildren<NResizeControl *>())
        handle->installEventFilter(this);
    for (QPointer<QWidget> *overlay :
        {&topOverlayView, &leftOverlayView, &rightOverlayView, &bottomOverlayView}) {
        auto *view = new QWidget(this);
        // The washes are 40 % white and let mouse events through to the scroll view beneath them.
        ui::setBackgroundColor(view, QColor::fromRgbF(1, 1, 1, 0.4));
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        *overlay = view;
    }
    // Zero means no forced output size, so croppingJob passes a null QSize.
    forcewh = 0;
}

void RWCropView::setImage(const UIImage &image)
{
    m_image = image;
    // The QPointers read null after the deletes, so layoutSubviews builds fresh views for the new
    // photo.
    delete imageView;
    delete zoomingView;
    layoutSubviews();
}

void RWCropView::resizeEvent(QResizeEvent *)
{
    scrollView->setGeometry(rect());
    // Setting the crop area again recomputes the inset's right and bottom parts, which are
    // measured from this view's new size.
    setScrollFrame(m_scrollFrame);
    layoutSubviews();
}

void RWCropView::layoutSubviews()
{
    const core::Rect editing
        = core::Rect(0, 0, width(), height()).insetBy(kHorizontalInset, kPortraitVerticalInset);
    // Laid out once there is a photo and room for it: a view too small for an editing
    // rectangle (before its container sized it) would fit the photo into nothing.
    if (m_image.isEmpty() || editing.width() <= 0 || editing.height() <= 0)
        return;
    // The orientation is always kPortrait, so the zoom below runs only while
    // m_interfaceOrientation still holds its initial 0, that is, up to the first layout that gets
    // past the early return.
    const int orientation = kPortrait;
    m_editingRect = editing;
    if (!imageView) {
        // insetRect is fixed when the views are built, so later resizes leave the fitted photo
        // rect used by the crop maths unchanged.
        insetRect = m_editingRect;
        setupImageView();
    }
    // Layout leaves the crop rectangle and washes where they are while m_resizing is set.
    if (!m_resizing) {
        layoutCropRectViewWithCropRect(m_scrollFrame);
        if (orientation != m_interfaceOrientation)
            zoomToCropRect(m_scrollFrame);
    }
    m_interfaceOrientation = orientation;
}

core::Rect RWCropView::fittedPhotoRect() const
{
    return core::aspectFitRect(insetRect, m_image.size());
}

void RWCropView::setupImageView()
{
    const core::Rect fitted = fittedPhotoRect();
    zoomingView = new QWidget(scrollView->contentView());
    zoomingView->resize(QSizeF(fitted.width(), fitted.height()).toSize());
    zoomingView->installEventFilter(this);
    // The zooming view takes the fitted photo's size, so at zoom scale 1 the photo shows at
    // exactly its fitted size.
    scrollView->setZoomingView(zoomingView, QSizeF(fitted.width(), fitted.height()));
    scrollView->setContentSize(QSizeF(fitted.width(), fitted.height()));
    // A fresh scroll view: unzoomed, its content at the frame's origin.
    m_scrollFrame = fitted;
    // The inset is the fitted rect's distance to each side of this view, and an offset of minus
    // its origin puts the content's origin at that origin.
    scrollView->setContentInset(
        QMarginsF(fitted.x(), fitted.y(), width() - fitted.maxX(), height() - fitted.maxY()));
    scrollView->setContentOffset(QPointF(-fitted.x(), -fitted.y()));

    // The photo is turned upright for display; the user's rotation is kept apart, as the image
    // view's transform.
    const UIImage upright = m_image.fixOrientation();
    imageView = new ui::ImageView(upright.bitmap(), zoomingView);
    imageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    imageView->setGeometry(zoomingView->rect());
    zoomingView->show();
    imageView->show();
}

void RWCropView::setScrollFrame(const core::Rect &frame)
{
    // The content keeps its place behind the frame, as it does in a scroll view that moves.
    const QPointF held
        = scrollView->contentOffset() + QPointF(m_scrollFrame.x(), m_scrollFrame.y());
    m_scrollFrame = frame;
    scrollView->setContentInset(
        QMarginsF(frame.x(), frame.y(), width() - frame.maxX(), height() - frame.maxY()));
    scrollView->setContentOffset(held - QPointF(frame.x(), frame.y()));
}

core::Rect RWCropView::zoomingFrame() const
{
    const QPointF origin = scrollView->pointFromZoomingView(QPointF(0, 0));
    const QSizeF size = scrollView->zoomingViewSize() * scrollView->zoomScale();
    return core::Rect(origin.x(), origin.y(), size.width(), size.height());
}

void RWCropView::layoutCropRectViewWithCropRect(const core::Rect &rect)
{
    cropRectView->setFrame(rect);
    layoutOverlayViewsWithCropRect(rect);
}

void RWCropView::layoutOverlayViewsWithCropRect(const core::Rect &r)
{
    const double w = width();
    const double h = height();
    // The top and bottom washes span the full width and the side washes only the crop height, so
    // none overlap: in a 400 x 800 view a crop at (40, 100) sized 320 x 500 gives top 400 x 100,
    // left 40 x 500, right 40 x 500 at x 360, and bottom 400 x 200 at y 600.
    topOverlayView->setGeometry(core::toQRect(core::Rect(0, 0, w, r.minY())));
    leftOverlayView->setGeometry(core::toQRect(core::Rect(0, r.minY(), r.minX(), r.height())));
    rightOverlayView->setGeometry(
        core::toQRect(core::Rect(r.maxX(), r.minY(), w - r.maxX(), r.height())));
    bottomOverlayView->setGeometry(core::toQRect(core::Rect(0, r.maxY(), w, h - r.maxY())));
}

void RWCropView::zoomToCropRect(const core::Rect &rect)
{
    zoomToCropRect_andCenter(rect, false);
}

void RWCropView::zoomToCropRect_andCenter(const core::Rect &r, bool center)
{
    if (!zoomingView || r.width() <= 0 || r.height() <= 0)
        return;
    // s fits the crop area into the editing rectangle at its own ratio: an editing rect of 335 x
    // 726 and a crop of 200 x 100 give s 1.675, so the area becomes 335 x 167.5, centred in the
    // view.
    const double s
        = std::min(m_editingRect.width() / r.width(), m_editingRect.height() / r.height());
    const core::Size fill{r.width() * s, r.height() * s};
    const core::Rect area(
        (width() - fill.width) / 2, (height() - fill.height) / 2, fill.width, fill.height);

    const double scale = scrollView->zoomScale();
    // zoomRect is the crop area in the zooming view's unzoomed points, its size divided by the
    // current scale; with center it is moved to the middle of the zooming view.
    QRectF zoomRect(scrollView->pointToZoomingView(QPointF(r.x(), r.y())),
        QSizeF(r.width() / scale, r.height() / scale));
    if (center)
        zoomRect.moveCenter(QRectF(QPointF(), scrollView->zoomingViewSize()).center());

    setScrollFrame(area);
    scrollView->zoomToRect(zoomRect);
    layoutCropRectViewWithCropRect(area);
    core::consoleLog(QStringLiteral("%1 %2 edit")
                         .arg(m_editingRect.width(), 0, 'f', 6)
                         .arg(m_editingRect.height(), 0, 'f', 6));
    core::consoleLog(QStringLiteral("zoomscale=%1").arg(scrollView->zoomScale(), 0, 'f', 6));
}

void RWCropView::setCropRect(const core::Rect &rect)
{
    zoomToCropRect(rect);
}

void RWCropView::setImageCropRect(const core::Rect &r)
{
    // The crop starts from the whole photo, so a rect rejected below leaves the whole photo as the
    // crop.
    resetCropRect();
    if (m_image.isEmpty())
        return;
    const core::Rect s = m_scrollFrame;
    const core::Size photo = m_image.size();
    // k is the photo's fit scale in the reset area: a 4000 x 3000 photo in a 335 x 251.25 area
    // gives k 0.08375, so the photo rect at (1000, 0) sized 2000 x 3000 becomes 167.5 x 251.25,
    // set 83.75 in from the area's left.
    const double k = std::min(s.width() / photo.width, s.height() / photo.height);
    const core::Rect wanted(s.x() + r.x() * k, s.y() + r.y() * k, r.width() * k, r.height() * k);
    const core::Rect inside = wanted.intersection(s);
    // The requested area must exceed one view point each way before clipping, and its clipped part
    // must not be empty.
    if (wanted.width() > 1 && wanted.height() > 1 && !inside.isEmpty())
        setCropRect(inside);
}

void RWCropView::resetCropRect()
{
    if (!imageView)
        return;
    // Any user rotation is dropped before the zoom is reset.
    imageView->setTransform(QTransform());
    const QSizeF content = scrollView->contentSize();
    scrollView->zoomToRect(QRectF(QPointF(0, 0), content));
    // The frame takes the image view's unzoomed size about its centre, showing the content
    // from its origin.
    const QSizeF size = scrollView->zoomingViewSize();
    const core::Rect frame(m_scrollFrame.midX() - size.width() / 2,
        m_scrollFrame.midY() - size.height() / 2, size.width(), size.height());
    m_scrollFrame = frame;
    scrollView->setContentInset(
        QMarginsF(frame.x(), frame.y(), width() - frame.maxX(), height() - frame.maxY()));
    scrollView->setContentOffset(QPointF(-frame.x(), -frame.y()));
    layoutCropRectViewWithCropRect(frame);
}

core::Rect RWCropView::zoomedCropRect() const
{
    if (m_image.isEmpty() || !zoomingView)
        return {};
    const core::Rect fitted = fittedPhotoRect();
    // The view stands in portrait, where the fitted width tells the scale.
    const double k = fitted.width() / m_image.size().width;
    const QPointF origin
        = scrollView->pointToZoomingView(QPointF(m_scrollFrame.x(), m_scrollFrame.y()));
    const double z = scrollView->zoomScale();
    // origin is the crop area's corner in unzoomed zooming-view points, and dividing by k turns it
    // into photo points; the area's size is divided by the zoom, then by k: k 0.1, zoom 2 and an
    // area 300 wide give 1500 photo points.
    return core::Rect(origin.x() / k, origin.y() / k, m_scrollFrame.width() / z / k,
        m_scrollFrame.height() / z / k);
}

QTransform RWCropView::rotation() const
{
    // Without an image view the transform is all zeros, which is not the identity, so
    // userHasModifiedCropArea reports a change, while rotationAngle reads atan2(0, 0), which is 0.
    if (!imageView)
        return QTransform(0, 0, 0, 0, 0, 0);
    return imageView->transform();
}

bool RWCropView::userHasModifiedCropArea() const
{
    const core::Rect z = zoomedCropRect();
    const core::Size photo = m_image.size();
    // The crop is rounded outward to whole pixels and compared with the full photo; the crop
    // counts as unmodified only when it matches and the rotation is the identity.
    const QRect integral = core::toQRectF(z).toAlignedRect();
    return !(
        integral == QRect(0, 0, int(photo.width), int(photo.height)) && rotation().isIdentity());
}

double RWCropView::rotationAngle() const
{
    const QTransform t = rotation();
    // For a pure rotation, atan2 of m12 over m11 gives the angle in radians: a 90 degree turn has
    // m11 0 and m12 1, giving pi / 2.
    return std::atan2(float(t.m12()), float(t.m11()));
}

void RWCropView::setCropAspectRatio(double ratio)
{
    setCropAspectRatio_andCenter(ratio, true);
}

void RWCropView::setCropAspectRatio_andCenter(double ratio, bool)
{
    // A ratio of 0 keeps the stored ratio and hands the crop rectangle aspect 0, which frees its
    // drags; any other ratio is only stored and reaches the rectangle at the next
    // setKeepingCropAspectRatio.
    if (ratio == 0) {
        cropRectView->setKeepingAspectRatio_aspect(m_keepingCropAspectRatio, 0);
        return;
    }
    core::consoleLog(QString::number(ratio, 'f', 6));
    m_cropAspectRatio = ratio;
}

void RWCropView::setKeepingCropAspectRatio(bool keeping)
{
    m_keepingCropAspectRatio = keeping;
    core::consoleLog(QStringLiteral("aspect:%1").arg(m_cropAspectRatio, 0, 'f', 6));
    // The stored width / height ratio is narrowed to float here, and the crop rectangle inverts
    // it.
    cropRectView->setKeepingAspectRatio_aspect(keeping, float(m_cropAspectRatio));
}

std::function<UIImage()> RWCropView::croppingJob() const
{
    // The forced width and height count only while forcewh is non-zero.
    const QSize forced = forcewh ? QSize(forcew, forceh) : QSize();
    // The photo, the crop in photo points and the angle are taken into the closure now, and this
    // view isn't captured, so the job gives the crop as it stands at this call whenever it runs.
    return [photo = m_image, zoomed = zoomedCropRect(), angle = rotationAngle(), forced] {
        return croppedPhoto(photo, zoomed, angle, forced);
    };
}

#include "moc_RWCropView.cpp"
