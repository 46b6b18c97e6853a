/*
 * Flips its state on each touchUpInside from Control and paints a pill-shaped track with a round
 * knob on the side the state gives.
 */
#include "platform/ui/Switch.h"

#include <QPainter>

namespace ui {

Switch::Switch(QWidget *parent)
    : Control(parent)
{
    // The state flips before valueChanged, so receivers also read the new value from isOn.
    connect(this, &Control::touchUpInside, this, [this] {
        setOn(!m_on);
        emit valueChanged(m_on);
    });
}

void Switch::setOn(bool on)
{
    m_on = on;
    update();
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    // Disabled, the on colour is drawn translucent; the off colour stays as it is.
    const QColor on = isEnabled() ? QColor(76, 217, 100) : QColor(76, 217, 100, 110);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(m_on ? on : QColor(229, 229, 234));
    painter.drawRoundedRect(track, radius, radius);
    // The knob sits 2 pixels inside the track: a widget 31 high gives a 29-high track and a
    // 25-pixel knob.
    const double knob = track.height() - 4;
    const double x = m_on ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

} // namespace ui

#include "moc_Switch.cpp"
