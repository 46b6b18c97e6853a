/*
 * Paints a rounded backing under a label's text before QLabel draws the text. backingRect measures
 * the text as laid out in the contents rectangle, pads it and clips it to the widget; paintEvent
 * fills that shape and then lets QLabel paint on top.
 */
#include "platform/ui/BackedLabel.h"

#include "platform/ui/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui {

namespace {

constexpr double kPadX = 6;
constexpr double kPadY = 2;
constexpr double kCornerRadius = 5;

} // namespace

BackedLabel::BackedLabel(QWidget *parent)
    : QLabel(parent)
{
}

QRectF BackedLabel::backingRect() const
{
    if (text().isEmpty())
        return {};
    const QRectF room(contentsRect());
    // The text is measured with the label's own alignment so the box lies where QLabel puts the
    // text; e.g. centred text 80 wide in a 200-wide room spans 60..140 before padding.
    const QRectF textBox = QFontMetricsF(font()).boundingRect(room, int(alignment()), text());
    return textBox.adjusted(-kPadX, -kPadY, kPadX, kPadY).intersected(QRectF(rect()));
}

void BackedLabel::paintEvent(QPaintEvent *event)
{
    const QRectF backing = backingRect();
    if (!backing.isEmpty()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::overPicture());
        painter.drawRoundedRect(backing, kCornerRadius, kCornerRadius);
    }
    // This runs after the backing is filled, so the text is drawn over it.
    QLabel::paintEvent(event);
}

} // namespace ui

#include "moc_BackedLabel.cpp"
