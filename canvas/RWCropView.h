#pragma once

#include "canvas/RWCropRectViewDelegate.h"
#include "editor/UIImage.h"
#include "platform/core/Geometry.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QKTabBar;
class RWCropRectView;

namespace ui {
class ImageView;
class RotationGestureRecognizer;
class ScrollView;
} // namespace ui

// The photo crop surface: the photo in a zoomable scroll view whose frame is the crop area,
// the crop rectangle on that area with its eight handles, four white washes around it, and a
// two-finger rotation of the photo. After every edit the part of the photo under the crop area
// is zoomed to fill the editing rectangle again, centred. croppingJob() makes the result:
// upright, rotated by the user's angle, cropped, then scaled to the forced size or capped at
// 2048 pixels on the long side.
//
// The scroll view covers the whole surface and shows the photo everywhere, as an unclipped
// scroll view would; its content inset keeps drags and zooms to the crop area. Main thread.
class RWCropView : public QWidget, public RWCropRectViewDelegate {
    Q_OBJECT
public:
    explicit RWCropView(const core::Rect &frame, QWidget *parent = nullptr);
    ~RWCropView() override;

    UIImage image() const { return m_image; }
    void setImage(const UIImage &image);

    // The crop as the view stands now, as work that may run later on any thread (it takes a
    // large photo the best part of a second).
    std::function<UIImage()> croppingJob() const;
    // The crop area in the photo's points.
    core::Rect zoomedCropRect() const;
    QTransform rotation() const;
    bool userHasModifiedCropArea() const;

    // The crop area in this view's coordinates; setting it zooms to it.
    core::Rect cropRect() const { return m_scrollFrame; }
    void setCropRect(const core::Rect &rect);
    // Sets the crop area to `rect` of the photo (in its points), or to the whole photo when
    // `rect` is too small or misses it.
    void setImageCropRect(const core::Rect &rect);
    // Back to the whole photo, unturned and unzoomed.
    void resetCropRect();

    bool keepingCropAspectRatio() const { return m_keepingCropAspectRatio; }
    void setKeepingCropAspectRatio(bool keeping);
    double cropAspectRatio() const { return m_cropAspectRatio; }
    void setCropAspectRatio(double ratio);
    void setCropAspectRatio_andCenter(double ratio, bool center);
    double rotationAngle() const;

    core::Rect editingRect() const { return m_editingRect; }
    bool isResizing() const { return m_resizing; }

    void cropRectViewDidBeginEditing(RWCropRectView *view) override;
    void cropRectViewEditingChanged(RWCropRectView *view) override;
    void cropRectViewDidEndEditing(RWCropRectView *view) override;

    QPointer<QKTabBar> tabBar;
    int forcewh = 0;
    int forcew = 0;
    int forceh = 0;
    QPointer<ui::ScrollView> scrollView;
    QPointer<QWidget> zoomingView;
    QPointer<ui::ImageView> imageView;
    QPointer<RWCropRectView> cropRectView;
    QPointer<QWidget> topOverlayView;
    QPointer<QWidget> leftOverlayView;
    QPointer<QWidget> rightOverlayView;
    QPointer<QWidget> bottomOverlayView;
    core::Rect insetRect;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commonInit();
    void layoutSubviews();
    void setupImageView();
    void layoutCropRectViewWithCropRect(const core::Rect &rect);
    void layoutOverlayViewsWithCropRect(const core::Rect &rect);
    void zoomToCropRect(const core::Rect &rect);
    void zoomToCropRect_andCenter(const core::Rect &rect, bool center);
    core::Rect cappedCropRectInImageRectWithCropRectView(RWCropRectView *view) const;
    void automaticZoomIfEdgeTouched(const core::Rect &rect);
    void handleRotation(ui::RotationGestureRecognizer *recognizer);
    // The scroll view's frame: the crop area, the content kept behind it.
    void setScrollFrame(const core::Rect &frame);
    // The zooming view's frame in this view's coordinates.
    core::Rect zoomingFrame() const;
    // The photo's size fitted into insetRect.
    core::Rect fittedPhotoRect() const;

    UIImage m_image;
    core::Rect m_scrollFrame;
    core::Rect m_editingRect;
    bool m_keepingCropAspectRatio = false;
    double m_cropAspectRatio = 0;
    bool m_resizing = false;
    int m_interfaceOrientation = 0;
};
