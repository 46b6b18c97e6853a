/*
 * Paints a radio button as a ring and a title, centred together across the width; the ring gets a
 * filled dot while checked, and the title darkens while the control is highlighted. Each setter
 * stores its value and schedules a repaint.
 */
#include "platform/ui/RadioButton.h"

#include <QPainter>

namespace ui {

namespace {

constexpr double kRing = 14;
constexpr double kRingGap = 6;

} // namespace

// The title font is a copy of the widget's font at construction; only setTitleFont changes it
// afterwards.
RadioButton::RadioButton(const QString &title, int tag, QWidget *parent)
    : Control(parent)
    , m_title(title)
    , m_tag(tag)
    , m_font(font())
{
}

void RadioButton::setChecked(bool checked)
{
    m_checked = checked;
    update();
}

void RadioButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void RadioButton::setTitleFont(const QFont &font)
{
    m_font = font;
    update();
}

void RadioButton::setRingColor(const QColor &color)
{
    m_ringColor = color;
    update();
}

void RadioButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_font);
    const double textWidth = painter.fontMetrics().horizontalAdvance(m_title);
    // Width 100 with a 40-wide title gives (100 - 14 - 6 - 40) / 2 = 20; a title too wide for the
    // width starts at 0 and is cut on the right.
    const double left = std::max(0.0, (width() - kRing - kRingGap - textWidth) / 2);
    const QRectF ring(left, (height() - kRing) / 2, kRing, kRing);
    painter.setPen(QPen(m_ringColor, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    if (m_checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_ringColor);
        // Insetting 3.5 on each side leaves a dot 7 across inside the 14-wide ring.
        painter.drawEllipse(ring.adjusted(3.5, 3.5, -3.5, -3.5));
    }
    painter.setPen(isHighlighted() ? m_titleColor.darker(150) : m_titleColor);
    painter.drawText(
        QRectF(ring.right() + kRingGap, 0, width() - ring.right() - kRingGap, height()),
        Qt::AlignVCenter | Qt::AlignLeft, m_title);
}

} // namespace ui

#include "moc_RadioButton.cpp"
