/*
 * Paints one image inside a widget by a content mode, with an optional rounded background, clip,
 * border and a transform about the centre. Each setter stores its value and asks for a repaint.
 * paintEvent draws the background, then the image in imageRect(), then the border, all under the
 * transform. imageRect() holds the content-mode geometry alone.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/Border.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events pass through this view to whatever widget lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageView::ImageView(const QImage &image, QWidget *parent)
    : ImageView(parent)
{
    m_image = image;
    // A view built from an image starts at the image's own size.
    resize(image.size());
}

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void ImageView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void ImageView::setClipsToBounds(bool clips)
{
    m_clips = clips;
    update();
}

void ImageView::setBorder(double width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void ImageView::setTransform(const QTransform &transform)
{
    m_transform = transform;
    update();
}

QRectF ImageView::imageRect() const
{
    const QSizeF bounds = size();
    const QSizeF image = m_image.size();
    // A null or zero-sized image has no place to draw, so an empty rectangle is returned.
    if (image.isEmpty())
        return {};
    QSizeF drawn = bounds;
    switch (m_mode) {
    case ContentMode::ScaleToFill:
        return rect();
    case ContentMode::AspectFit:
        drawn = image.scaled(bounds, Qt::KeepAspectRatio);
        break;
    case ContentMode::AspectFill:
        drawn = image.scaled(bounds, Qt::KeepAspectRatioByExpanding);
        break;
    case ContentMode::Center:
        drawn = image;
        break;
    }
    // The drawn size is centred in the view. For a 200x100 view and a 50x50 image: AspectFit gives
    // 100x100 at (50,0), AspectFill gives 200x200 at (0,-50), and Center gives 50x50 at (75,25).
    return {(bounds.width() - drawn.width()) / 2, (bounds.height() - drawn.height()) / 2,
        drawn.width(), drawn.height()};
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Moving to the centre, composing the transform and moving back makes a rotation or scale act
    // about the middle of the view rather than its top-left corner.
    if (!m_transform.isIdentity()) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.setTransform(m_transform, true);
        painter.translate(-centre);
    }
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    if (m_background.isValid())
        painter.fillPath(outline, m_background);
    if (!m_image.isNull()) {
        painter.save();
        if (m_clips)
            painter.setClipPath(outline);
        painter.drawImage(imageRect(), m_image);
        painter.restore();
    }
    // The border is drawn last, so it lies over the image and the background.
    if (m_borderWidth > 0)
        drawBorder(painter, QRectF(rect()), m_cornerRadius, m_borderWidth, m_borderColor);
}

} // namespace ui

#include "moc_ImageView.cpp"
