/*
 * Paints a tool's colour button: the base button draws its rounded fill in the given colour, then
 * a white border is stroked over it. The tag set at construction is what lets a tool tell its
 * buttons apart.
 */
#include "tools/ColorButton.h"

#include "shared/ToolControls.h"

#include <QPainter>

namespace {

constexpr double kCornerRadius = 5;
constexpr double kBorderWidth = 2;

} // namespace

ColorButton::ColorButton(const QRect &frame, const QColor &color, int tag, QWidget *parent)
    : ui::Button(parent)
{
    setGeometry(frame);
    setBackgroundColor(color);
    setCornerRadius(kCornerRadius);
    setShowsTouchWhenHighlighted(true);
    setViewTag(this, tag);
}

void ColorButton::paintEvent(QPaintEvent *event)
{
    ui::Button::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so an inset of half its width keeps the full 2-point stroke
    // inside the widget.
    const double inset = kBorderWidth / 2;
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius, kCornerRadius);
}

#include "moc_ColorButton.cpp"
