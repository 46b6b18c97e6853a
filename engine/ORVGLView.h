#pragma once

#include "platform/core/Geometry.h"

#include <GLES2/gl2.h>
#include <QColor>
#include <QImage>
#include <QWidget>

// Shows the newest frame of the frame pipeline (the frame cache's copy of the last rendered
// frame) fitted into the view with its aspect ratio kept, over a background colour. The frame
// is drawn with the shared GL context into the view's own framebuffer at the view's pixel size
// (points times the screen scale) and read back for painting. Main thread.
class ORVGLView : public QWidget {
    Q_OBJECT
public:
    explicit ORVGLView(const QRect &frame, QWidget *parent = nullptr);
    ~ORVGLView() override;

    // Remakes the framebuffer for the view's current size; call after changing its frame.
    void reBuf();
    // Draws the frame cache's newest frame and presents it.
    void redraw();

    // `size` fitted into `box` keeping its aspect ratio, centred. A box with a zero side is
    // taken as (0, 0, 1, 1), a size with a zero side as 1 x 1.
    static core::Rect getrc_sc(core::Rect box, core::Size size);

    QColor modelbackground() const { return m_modelbackground; }
    void setModelbackground(const QColor &color) { m_modelbackground = color; }

    // Pixels per point, the screen's scale when the view was made.
    double contentScaleFactor() const { return m_contentScaleFactor; }
    // What the view last presented, at its pixel size, top row first.
    QImage presentedImage() const { return m_presented; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createBuf();
    // The caller holds the GL lock; false (with a console line) when the framebuffer is
    // incomplete.
    bool createFramebuffer();
    void destroyFramebuffer();
    // Reads the colour renderbuffer into the picture the widget paints; the GL lock is held.
    void present();

    GLuint m_viewFramebuffer = 0;
    GLuint m_viewRenderbuffer = 0;
    GLuint m_depthRenderbuffer = 0;
    GLint m_backingWidth = 0;
    GLint m_backingHeight = 0;
    QColor m_modelbackground;
    double m_contentScaleFactor = 1;
    QImage m_presented;
};
