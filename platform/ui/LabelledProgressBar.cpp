/*
 * Draws a rounded track, fills it from the left in proportion to the progress, strokes a grey
 * outline, and centres the text on top. Each setter stores its value and asks for a repaint.
 */
#include "platform/ui/LabelledProgressBar.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

LabelledProgressBar::LabelledProgressBar(QWidget *parent)
    : QWidget(parent)
{
}

void LabelledProgressBar::setText(const QString &text)
{
    m_text = text;
    update();
}

void LabelledProgressBar::setProgress(double progress)
{
    // Values outside the range are clamped, so 1.4 becomes 1 and -0.2 becomes 0.
    m_progress = qBound(0.0, progress, 1.0);
    update();
}

void LabelledProgressBar::setTrackColor(const QColor &color)
{
    m_trackColor = color;
    update();
}

void LabelledProgressBar::setFillColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

void LabelledProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel inset keeps the one-pixel outline stroke inside the widget and on whole
    // pixels.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(outline, m_trackColor);
    painter.save();
    painter.setClipPath(outline);
    // Clipped to the rounded outline, so at progress 0.5 on a 200-wide bar the fill covers x 0 to
    // 100 without squaring the corners.
    painter.fillRect(QRectF(0, 0, width() * m_progress, height()), m_fillColor);
    painter.restore();
    painter.setPen(QColor(0xc8, 0xc8, 0xc8));
    painter.drawPath(outline);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace ui

#include "moc_LabelledProgressBar.cpp"
