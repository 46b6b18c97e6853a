#pragma once

#include "platform/core/Geometry.h"

#include <GLES2/gl2.h>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

// Shows the newest frame of the frame pipeline fitted into the view with its aspect ratio kept,
// over a background colour, at the view's pixel size (points times the screen scale). A frame
// that was read back for a screen is painted from that picture (the one the player shows too,
// so it costs no second read-back); any other is drawn from the frame cache's copy with the
// shared GL context into the view's own framebuffer and read back. The work is done when the
// view paints or is asked what it presents, so a hidden view does none. Main thread.
class ORVGLView : public QWidget {
    Q_OBJECT
public:
    // `scale` is the screen's pixels per point.
    ORVGLView(const QRect &frame, double scale, QWidget *parent = nullptr);
    ~ORVGLView() override;

    // Remakes the framebuffer for the view's current size; call after changing its frame.
    void reBuf();
    // Takes the frame cache's newest frame: presented at the next paint, or when asked.
    void redraw();
    // Presents `frame` until the next redraw: a stand-in for a frame not rendered yet.
    void showPicture(const QImage &frame);
    // Presents `frame` and leaves the frame cache's frames unshown until release(): the frames
    // rendered meanwhile are not the picture to show (a null frame holds nothing).
    void holdPicture(const QImage &frame);
    // Takes the frame cache's newest frame again, and every one after it.
    void release();

    // `size` fitted into `box` keeping its aspect ratio, centred. A box with a zero side is
    // taken as (0, 0, 1, 1), a size with a zero side as 1 x 1.
    static core::Rect getrc_sc(core::Rect box, core::Size size);

    QColor modelbackground() const { return m_modelbackground; }
    void setModelbackground(const QColor &color) { m_modelbackground = color; }

    // Pixels per point, the screen's scale the view was made with.
    double contentScaleFactor() const { return m_contentScaleFactor; }
    // The size of the view's framebuffer in pixels (empty without one): what a frame is shown
    // at, at most, and so the size a draw hook that redraws this view asks for
    // (OverCache::doWhenDraw).
    QSize pixelSize() const { return {m_backingWidth, m_backingHeight}; }
    // What the view presents, at its pixel size, top row first; a frame taken while the view
    // was hidden is composed now.
    QImage presentedImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createBuf();
    // The caller holds the GL lock; false (with a console line) when the framebuffer is
    // incomplete.
    bool createFramebuffer();
    void destroyFramebuffer();
    // The newest frame fitted over the background: from its picture, or drawn with GL and read
    // back; nothing when the GL lock is not free in time.
    std::optional<QImage> compose() const;
    QImage composePicture(const QImage &picture) const;
    std::optional<QImage> drawWithGl() const;
    // Reads the colour renderbuffer; the GL lock is held.
    QImage readBack() const;

    GLuint m_viewFramebuffer = 0;
    GLuint m_viewRenderbuffer = 0;
    GLuint m_depthRenderbuffer = 0;
    GLint m_backingWidth = 0;
    GLint m_backingHeight = 0;
    QColor m_modelbackground;
    double m_contentScaleFactor = 1;
    // Composed when first asked for after a redraw.
    mutable QImage m_presented;
    mutable bool m_stale = false;
    bool m_held = false;
};
