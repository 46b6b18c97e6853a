/*
 * Draws a label's text rotated by whole quarter turns around the widget's centre, and uses
 * QLabel's own painting when unturned.
 */
#include "screens/camera/TurnedLabel.h"

#include <QPainter>

TurnedLabel::TurnedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void TurnedLabel::setQuarterTurns(int turns)
{
    // Any integer maps into 0..3, negatives too: -1 becomes 3 and 5 becomes 1.
    m_quarterTurns = ((turns % 4) + 4) % 4;
    update();
}

void TurnedLabel::paintEvent(QPaintEvent *event)
{
    if (m_quarterTurns == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(90.0 * m_quarterTurns);
    // The text box before the turn: sideways turns swap its sides.
    const bool sideways = m_quarterTurns % 2 == 1;
    // After a sideways turn the axes swap, so a 40×100 label lays its text out in a 100×40 box
    // centred on the origin.
    const QSizeF box = sideways ? QSizeF(height(), width()) : QSizeF(width(), height());
    painter.drawText(
        QRectF(QPointF(-box.width() / 2, -box.height() / 2), box), alignment(), text());
}

#include "moc_TurnedLabel.cpp"
