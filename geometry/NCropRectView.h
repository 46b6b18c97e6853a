#pragma once

#include "platform/core/Geometry.h"
#include "shared/CropRectRules.h"
#include "shared/NResizeControlViewDelegate.h"

#include <QPointer>
#include <QWidget>

class NCropRectViewDelegate;
class NResizeControl;

namespace ui {
class PanGestureRecognizer;
}

// The crop rectangle laid over a picture: a stretched border, four corner handles, a 3 x 3
// grid (and a finer one), a drag inside it that moves it, and four dimming strips that darken
// `wholerc` outside it. Corner drags and moves stay inside `limitrc` when `haslimit` is set,
// keep at least 60 points a side and, when asked, a fixed ratio. A display-only rectangle
// (`hideBorder`) has no border, handles or drag.
//
// Its frame is kept in points, unrounded, in its parent's coordinates (frame()); the widget
// itself reaches 22 points further on every side, so the handles centred on the corners take
// touches there too, while the rest of that margin lets touches through. Main thread only.
class NCropRectView : public QWidget, public NResizeControlViewDelegate {
    Q_OBJECT
public:
    static constexpr double kMinimumSide = 60;
    // Corner handles' view tags.
    static constexpr int kTopLeftTag = 100;
    static constexpr int kTopRightTag = 101;
    static constexpr int kBottomLeftTag = 102;
    static constexpr int kBottomRightTag = 103;

    // A rectangle at `frame` in `parent`; `hideBorder` makes it display-only, once and for all.
    NCropRectView(const core::Rect &frame, QWidget *parent, bool hideBorder = false);
    // Takes the dimming strips away with it.
    ~NCropRectView() override;

    core::Rect frame() const { return m_frame; }
    void setFrame(const core::Rect &frame);

    // Stores the area the strips darken; the first call makes the strips, below this view in
    // its parent, and lays them out; later calls wait for the next reback.
    void setWholerc(const core::Rect &rect);
    core::Rect wholerc() const { return m_wholerc; }
    // Lays the strips around the current frame.
    void reback();
    // keep with a non-zero aspect (width / height) keeps that ratio; anything else is free.
    void setKeepingAspectRatio_aspect(bool keep, float aspect);
    bool showsGridMajor() const { return m_showsGridMajor; }
    void setShowsGridMajor(bool shows);
    bool showsGridMinor() const { return m_showsGridMinor; }
    void setShowsGridMinor(bool shows);
    bool hideBorder() const { return m_hideBorder; }

    // A move of a rectangle that was `rect` when it began, kept inside the limit (free
    // without one).
    core::Rect fixmove_trans(const core::Rect &rect, core::Point translation) const;
    // A corner drag's proposed rectangle kept inside the limit (unchanged without one).
    core::Rect fixrc_tt_nrc(const core::Rect &rect, int tag, const core::Rect &initial) const;
    // The rectangle the drag of `handle` proposes, before the limit.
    core::Rect cropRectMakeWithResizeControlView(NResizeControl *handle) const;

    void resizeControlViewDidBeginResizing(NResizeControl *control) override;
    void resizeControlViewDidResize(NResizeControl *control) override;
    void resizeControlViewDidEndResizing(NResizeControl *control) override;

    NCropRectViewDelegate *delegate = nullptr;
    core::Rect limitrc;
    int haslimit = 0;
    bool keepingAspectRatio = false;
    double fixedAspectRatio = 0; // height / width; 0 is free
    QPointer<NResizeControl> topLeftCornerView;
    QPointer<NResizeControl> topRightCornerView;
    QPointer<NResizeControl> bottomLeftCornerView;
    QPointer<NResizeControl> bottomRightCornerView;
    core::Rect startFrame;
    QPointer<QWidget> backviewl;
    QPointer<QWidget> backviewr;
    QPointer<QWidget> backviewt;
    QPointer<QWidget> backviewd;
    core::Rect initialRect;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void handlePan(ui::PanGestureRecognizer *recognizer);
    void layoutSubviews();
    // Where touches reach the view: the rectangle with its border, and the handles.
    void updateMask();
    ResizeHandle handleOf(const NResizeControl *control) const;

    core::Rect m_frame;
    core::Rect m_wholerc;
    bool m_hideBorder = false;
    bool m_showsGridMajor = true;
    bool m_showsGridMinor = false;
};
