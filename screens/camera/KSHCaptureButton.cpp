/*
 * Draws and animates the record button. setupView sizes the red disc inside the ring from the
 * widget's frame, highlightChanged fades the disc, and setSelected shrinks it to a rounded square.
 * Each change sets the CircleLayer value at once and animates the drawn Presentation towards it,
 * and paintEvent draws only the Presentation.
 */
#include "screens/camera/KSHCaptureButton.h"

#include "platform/ui/Animation.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace {

constexpr double kDiscInset = 8;
constexpr double kRingWidth = 6;
constexpr double kFadeSeconds = 0.2;
constexpr int kReshapeDelayMs = 200;
constexpr double kReshapeSeconds = 0.35;

} // namespace

KSHCaptureButton::KSHCaptureButton(const QRect &frame, QWidget *parent)
    : ui::Button(parent)
{
    // The geometry must come first: setupView sizes the disc from rect().
    setGeometry(frame);
    setupView();
}

void KSHCaptureButton::setupView()
{
    setAttribute(Qt::WA_TranslucentBackground);
    // For a 68 by 68 button the disc is 52 by 52, and its radius of 26 makes it a circle.
    const QRectF bounds = QRectF(rect()).adjusted(kDiscInset, kDiscInset, -kDiscInset, -kDiscInset);
    m_circleLayer.bounds = QRectF(QPointF(0, 0), bounds.size());
    m_circleLayer.position = QRectF(rect()).center();
    m_circleLayer.cornerRadius = bounds.width() / 2;
    // The drawn values start equal to the layer's, so nothing animates before the first change.
    m_shown = {m_circleLayer.opacity, m_circleLayer.scale, m_circleLayer.cornerRadius};
}

void KSHCaptureButton::highlightChanged()
{
    ui::Button::highlightChanged();
    const double target = isHighlighted() ? 0 : 1;
    m_circleLayer.opacity = target;
    // The fade starts from the opacity drawn now, so a press released mid-fade turns back without
    // a jump.
    ui::Animation::animate(kFadeSeconds,
        {ui::AnimationChange{this, m_shown.opacity, target, [this](const QVariant &value) {
                                 m_shown.opacity = value.toDouble();
                                 update();
                             }}});
}

void KSHCaptureButton::setSelected(bool selected)
{
    ui::Button::setSelected(selected);
    const double width = m_circleLayer.bounds.width();
    m_circleLayer.scale = selected ? 0.6 : 1.0;
    // For a 52 wide disc, selecting gives scale 0.6 and radius 13; painted, that is a 31.2 square
    // with corners of 7.8.
    m_circleLayer.cornerRadius = selected ? width / 4 : width / 2;
    // `from` is read now, not when the delayed reshape runs; only scale and radius are animated.
    const Presentation from = m_shown;
    const Presentation to{m_shown.opacity, m_circleLayer.scale, m_circleLayer.cornerRadius};
    auto reshape = [this, from, to] {
        ui::Animation::animate(kReshapeSeconds,
            {ui::AnimationChange{this, from.scale, to.scale,
                 [this](const QVariant &value) {
                     m_shown.scale = value.toDouble();
                     update();
                 }},
                ui::AnimationChange{
                    this, from.cornerRadius, to.cornerRadius, [this](const QVariant &value) {
                        m_shown.cornerRadius = value.toDouble();
                        update();
                    }}});
    };
    // The new shape shows a moment after the tap, once the fade of the press is under way.
    if (ui::Animation::isInstant())
        reshape();
    else
        QTimer::singleShot(kReshapeDelayMs, this, reshape);
}

void KSHCaptureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double half = kRingWidth / 2;
    painter.setPen(QPen(Qt::white, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the path, so insetting by half its width keeps the 6 wide ring inside the
    // widget.
    painter.drawEllipse(QRectF(rect()).adjusted(half, half, -half, -half));

    QRectF disc = m_circleLayer.bounds;
    disc.setSize(disc.size() * m_shown.scale);
    disc.moveCenter(m_circleLayer.position);
    // The radius scales with the disc, so the shape keeps its proportions while it shrinks.
    const double radius = m_shown.cornerRadius * m_shown.scale;
    QPainterPath shape;
    shape.addRoundedRect(disc, radius, radius);
    // Set after the ring is drawn, so only the disc fades.
    painter.setOpacity(m_shown.opacity);
    painter.fillPath(shape, m_circleLayer.backgroundColor);
}

#include "moc_KSHCaptureButton.cpp"
