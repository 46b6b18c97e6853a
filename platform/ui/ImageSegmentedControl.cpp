/*
 * Draws a segmented control that shows an image in each segment instead of a title. The base
 * control is built with one empty title per image, so it still draws the frame and the selection.
 * Each image is then drawn centred in its segment and tinted with that segment's title colour.
 */
#include "platform/ui/ImageSegmentedControl.h"

#include "platform/ui/BarButton.h"

#include <QPainter>

namespace ui {

ImageSegmentedControl::ImageSegmentedControl(const QList<QImage> &images, QWidget *parent)
    : SegmentedControl(QStringList(QList<QString>(images.size())), parent)
    , m_images(images)
{
}

void ImageSegmentedControl::paintEvent(QPaintEvent *event)
{
    // The frame and the selection as the plain control draws them; its titles are empty.
    SegmentedControl::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < m_images.size(); ++i) {
        const QImage &image = m_images.at(i);
        if (image.isNull())
            continue;
        const QRectF segment = segmentRect(i).adjusted(2, 2, -2, -2);
        const QSizeF points = image.deviceIndependentSize();
        // An image that fits the segment, inset by 2, keeps its point size; a larger one is scaled
        // down with its aspect kept, so 40 by 20 in 30 by 30 becomes 30 by 15.
        const QSizeF drawn = points.boundedTo(segment.size()) == points
            ? points
            : points.scaled(segment.size(), Qt::KeepAspectRatio);
        QRectF box(QPointF(), drawn);
        box.moveCenter(segment.center());
        painter.drawImage(box, tintedTemplate(image, titleColor(i)));
    }
}

} // namespace ui

#include "moc_ImageSegmentedControl.cpp"
