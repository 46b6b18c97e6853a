/*
 * Draws a colour picker as three rectangles stacked from the widget's size (hue and saturation
 * field, brightness bar, swatch) and turns mouse presses and drags into HSV values. setColor and
 * track both write m_hue, m_saturation, m_brightness and m_color, and paintEvent reads them to
 * draw the gradients and markers. A press chooses which part is tracked; moves and the release
 * keep changing that part, clamped to its edges, until the release resets it to none. Each tracked
 * change emits colorChanged with the new colour.
 */
#include "platform/ui/ColorPickerView.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

// The gap around the field and between each pair of stacked parts.
constexpr double kPickerMargin = 20;
constexpr double kPickerBarHeight = 30;
constexpr double kSwatchHeight = 50;

} // namespace

ColorPickerView::ColorPickerView(Layout layout, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_layout(layout)
{
    setColor(color);
}

QColor ColorPickerView::color() const
{
    return m_color;
}

void ColorPickerView::setColor(const QColor &color)
{
    float h = 0;
    float s = 0;
    float v = 0;
    color.toHsv().getHsvF(&h, &s, &v);
    // A grey has no hue of its own; keep the one shown.
    if (h >= 0)
        m_hue = h;
    // Saturation and brightness are always taken, even for a grey, so the markers move to the
    // given colour.
    m_saturation = s;
    m_brightness = v;
    // Kept as given, so that a colour the user did not touch comes back exactly.
    m_color = color.toRgb();
    // Any translucency of the given colour is dropped here.
    m_color.setAlphaF(1);
    update();
}

QRectF ColorPickerView::fieldRect() const
{
    // The field's height is a share of the view's height: a 500-point-high view gets a 300-point
    // field with the full-colour layout, or a 200-point one otherwise.
    const double share = m_layout == Layout::FitScreenFullColor ? 0.6 : 0.4;
    return {
        kPickerMargin, kPickerMargin, width() - 2 * kPickerMargin, std::max(0.0, height() * share)};
}

QRectF ColorPickerView::brightnessRect() const
{
    const QRectF field = fieldRect();
    // Each part sits one margin below the last: a field at y 20 and 200 tall puts the bar at 240
    // to 270 and the swatch at 290 to 340.
    return {field.x(), field.bottom() + kPickerMargin, field.width(), kPickerBarHeight};
}

QRectF ColorPickerView::swatchRect() const
{
    const QRectF bar = brightnessRect();
    return {bar.x(), bar.bottom() + kPickerMargin, bar.width(), kSwatchHeight};
}

void ColorPickerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF field = fieldRect();
    QLinearGradient hues(field.topLeft(), field.topRight());
    // Seven stops, with i % 6 wrapping the last one back to hue 0, so the gradient ends on the
    // colour it starts with.
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsvF(float(i % 6) / 6, 1, 1));
    painter.fillRect(field, hues);
    // Whitening downward matches track(), where saturation is 1 at the top and 0 at the bottom.
    QLinearGradient whites(field.topLeft(), field.bottomLeft());
    whites.setColorAt(0, Qt::transparent);
    whites.setColorAt(1, Qt::white);
    painter.fillRect(field, whites);

    const QRectF bar = brightnessRect();
    QLinearGradient levels(bar.topLeft(), bar.topRight());
    levels.setColorAt(0, Qt::black);
    // The bar runs from black to the current hue and saturation at full brightness.
    levels.setColorAt(1, QColor::fromHsvF(float(m_hue), float(m_saturation), 1));
    painter.fillRect(bar, levels);
    painter.fillRect(swatchRect(), color());

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    // The inverse of track()'s mapping: hue 0.5 and saturation 0.25 in a 300 x 200 field at (20,
    // 20) put the ring at (170, 170).
    const QPointF mark(
        field.x() + m_hue * field.width(), field.y() + (1 - m_saturation) * field.height());
    painter.drawEllipse(mark, 6, 6);
    const double level = bar.x() + m_brightness * bar.width();
    painter.drawLine(QPointF(level, bar.top()), QPointF(level, bar.bottom()));
}

void ColorPickerView::track(QPointF position)
{
    if (m_tracking == Part::Field) {
        const QRectF field = fieldRect();
        // A view too small for the field would divide by zero; the colour is left unchanged.
        if (field.width() <= 0 || field.height() <= 0)
            return;
        // A press at x 95 over a field starting at 20 and 300 wide gives hue 0.25.
        m_hue = std::clamp((position.x() - field.x()) / field.width(), 0.0, 1.0);
        m_saturation = 1 - std::clamp((position.y() - field.y()) / field.height(), 0.0, 1.0);
    } else if (m_tracking == Part::Brightness) {
        const QRectF bar = brightnessRect();
        if (bar.width() <= 0)
            return;
        m_brightness = std::clamp((position.x() - bar.x()) / bar.width(), 0.0, 1.0);
    } else {
        // A press outside both parts changes nothing and emits nothing.
        return;
    }
    // From here on the colour is rebuilt from HSV, so the exact colour given to setColor is not
    // kept.
    m_color = QColor::fromHsvF(float(m_hue), float(m_saturation), float(m_brightness)).toRgb();
    update();
    emit colorChanged(m_color);
}

void ColorPickerView::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (fieldRect().contains(position))
        m_tracking = Part::Field;
    else if (brightnessRect().contains(position))
        m_tracking = Part::Brightness;
    else
        m_tracking = Part::None;
    // Tracking at the press too lets a single click choose a colour.
    track(position);
}

void ColorPickerView::mouseMoveEvent(QMouseEvent *event)
{
    track(event->position());
}

void ColorPickerView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release's position counts before tracking stops.
    track(event->position());
    m_tracking = Part::None;
}

} // namespace ui

#include "moc_ColorPickerView.cpp"
