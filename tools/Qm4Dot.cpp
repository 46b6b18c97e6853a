/*
 * Draws the marker view from its stored type, size, colour and caption each time it paints.
 * paintEvent picks the look from m_type and uses drawRound for the dark panel. Setters store
 * values only, so the owner must call update.
 */
#include "tools/Qm4Dot.h"

#include <QPainter>
#include <QPainterPath>

Qm4Dot::Qm4Dot(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    // Mouse events pass through the widget, so a loupe drawn over the preview does not take the
    // presses meant for the preview.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Qm4Dot::setColor_g_b_a(float r, float g, float b, float a)
{
    m_r = r;
    m_g = g;
    m_b = b;
    m_a = a;
}

QColor Qm4Dot::color() const
{
    // Components are floats from 0 to 1; the defaults (1, 0, 0, 0) are a fully transparent red.
    return QColor::fromRgbF(m_r, m_g, m_b, m_a);
}

void Qm4Dot::drawRound(QPainter &painter, const QRectF &rect) const
{
    QPainterPath path;
    // Corners of radius 15 on both axes, filled with half-transparent black.
    path.addRoundedRect(rect, 15, 15);
    painter.fillPath(path, QColor::fromRgbF(0, 0, 0, 0.5));
}

void Qm4Dot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const QPointF centre(w / 2, h / 2);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    switch (m_type) {
    case 2:
        drawRound(painter, rect());
        painter.setPen(Qt::NoPen);
        painter.setBrush(color());
        // m_ss is the radius, so setSize(20) gives a disc 40 across.
        painter.drawEllipse(centre, m_ss, m_ss);
        font.setPixelSize(20);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The caption takes the bottom 25 pixels of a 100-high view, from y 75 to 100.
        painter.drawText(QRectF(0, 75, w, 25), Qt::AlignCenter, str);
        break;
    case 1:
        drawRound(painter, rect());
        font.setPixelSize(30);
        painter.setFont(font);
        painter.drawText(QRectF(0, 35, w, 50), Qt::AlignCenter, str);
        break;
    case 0:
        // With a positive size, type 0 draws a filled red disc on the panel. Otherwise it draws a
        // bare red ring almost the full width; a 100-wide view gives radius 49.
        if (m_ss > 0) {
            drawRound(painter, rect());
            painter.setPen(QPen(Qt::red, 2));
            painter.setBrush(Qt::red);
            painter.drawEllipse(centre, m_ss, m_ss);
        } else {
            const int radius = int(w / 2 - 1);
            painter.setPen(QPen(Qt::red, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, radius, radius);
        }
        break;
    // Other types draw nothing, not even the panel.
    default:
        break;
    }
}

#include "moc_Qm4Dot.cpp"
