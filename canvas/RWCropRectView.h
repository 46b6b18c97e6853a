#pragma once

#include "platform/core/Geometry.h"
#include "shared/CropRectRules.h"
#include "shared/NResizeControlViewDelegate.h"

#include <QPointer>
#include <QWidget>

class NResizeControl;
class RWCropRectViewDelegate;

// The photo crop rectangle: a stretched border, a 3 x 3 grid (and a finer one) and eight drag
// handles, one on each corner and one along each edge. A handle's drag proposes a new frame
// (at least 100 points a side and, when asked, at a fixed ratio) and tells the delegate; the
// delegate decides where the rectangle ends up. Only the handles take touches: everything
// else of the rectangle lets them through to what lies below.
//
// Its frame is kept in points, unrounded, in its parent's coordinates (frame()); the widget
// reaches half a handle further on every side, and its border and grid are drawn by a
// companion view just below it in the same parent, which takes no touches. Main thread only.
class RWCropRectView : public QWidget, public NResizeControlViewDelegate {
    Q_OBJECT
public:
    static constexpr double kMinimumSide = 100;

    explicit RWCropRectView(QWidget *parent);
    ~RWCropRectView() override;

    core::Rect frame() const { return m_frame; }
    void setFrame(const core::Rect &frame);

    bool showsGridMajor() const { return m_showsGridMajor; }
    void setShowsGridMajor(bool shows);
    bool showsGridMinor() const { return m_showsGridMinor; }
    void setShowsGridMinor(bool shows);
    // keep with a non-zero aspect (width / height) keeps that ratio; anything else is free.
    void setKeepingAspectRatio_aspect(bool keep, float aspect);

    // The frame the drag of `handle` proposes.
    core::Rect cropRectMakeWithResizeControlView(NResizeControl *handle) const;

    void resizeControlViewDidBeginResizing(NResizeControl *control) override;
    void resizeControlViewDidResize(NResizeControl *control) override;
    void resizeControlViewDidEndResizing(NResizeControl *control) override;

    // The handle under `point` (in this view's parent), or null.
    NResizeControl *handleAt(QPoint point) const;

    RWCropRectViewDelegate *delegate = nullptr;
    bool keepingAspectRatio = false;
    double fixedAspectRatio = 0; // height / width; 0 is free
    QPointer<NResizeControl> topLeftCornerView;
    QPointer<NResizeControl> topRightCornerView;
    QPointer<NResizeControl> bottomLeftCornerView;
    QPointer<NResizeControl> bottomRightCornerView;
    QPointer<NResizeControl> topEdgeView;
    QPointer<NResizeControl> leftEdgeView;
    QPointer<NResizeControl> bottomEdgeView;
    QPointer<NResizeControl> rightEdgeView;
    core::Rect initialRect;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void layoutSubviews();
    ResizeHandle handleOf(const NResizeControl *control) const;
    void paintSurface(QPainter &painter) const;

    QPointer<QWidget> m_surface;
    core::Rect m_frame;
    bool m_showsGridMajor = true;
    bool m_showsGridMinor = false;
};
