/*
 * Draws a soft black shadow for a caster widget as a sibling stacked under it: the shadow lives in
 * the caster's parent and covers the caster's geometry moved by the offset and grown by the radius
 * on each side. An event filter on the caster re-runs follow() on moves, resizes, showing, hiding
 * and reparenting, and repaints when the caster's alpha has changed since the last paint. The
 * painting stacks rounded rectangles.
 */
#include "platform/ui/DropShadow.h"

#include "platform/ui/Alpha.h"

#include <QEvent>
#include <QPainter>

namespace ui {

DropShadow::DropShadow(QWidget *caster, QPointF offset, double radius, double opacity)
    : QWidget(caster->parentWidget())
    , m_caster(caster)
    , m_offset(offset)
    , m_radius(radius)
    , m_opacity(opacity)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    caster->installEventFilter(this);
    // Deleted with the caster, even when the caster changes parents.
    connect(caster, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

void DropShadow::follow()
{
    // The caster may already be gone while the queued deletion is pending.
    if (!m_caster)
        return;
    if (parentWidget() != m_caster->parentWidget())
        setParent(m_caster->parentWidget());
    // Radius 4.3 spreads 5 points each side: a 100 x 40 caster at (10, 10) with offset (0, 3) gets
    // a shadow at (5, 8), 110 x 50.
    const int spread = int(std::ceil(m_radius));
    setGeometry(m_caster->geometry()
                    .translated(int(m_offset.x()), int(m_offset.y()))
                    .adjusted(-spread, -spread, spread, spread));
    // Hidden while the caster is hidden or has no parent to share.
    setVisible(m_caster->isVisible() && parentWidget());
    // Restacked on each follow, since the caster may have been raised or reparented.
    if (isVisible())
        stackUnder(m_caster);
    update();
}

bool DropShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_caster) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            follow();
            break;
        case QEvent::Paint:
            // A fading caster repaints at every step; its shadow fades along.
            if (alpha(m_caster) != m_lastAlpha)
                update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DropShadow::paintEvent(QPaintEvent *)
{
    if (!m_caster)
        return;
    m_lastAlpha = alpha(m_caster);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Nested rectangles, each a little larger and fainter, stand in for a blur of the radius.
    const int steps = std::max(1, int(std::ceil(m_radius)));
    const QRectF core = QRectF(rect()).adjusted(m_radius, m_radius, -m_radius, -m_radius);
    // The opacity, times the caster's alpha, is split over steps + 1 layers: opacity 0.5, alpha 1
    // and radius 4 give five layers of 0.1, each drawn at 26 of 255.
    const double layerAlpha = m_opacity * m_lastAlpha / (steps + 1);
    // Drawn from the largest to the smallest, so the centre lies under every layer and is darkest
    // while the outer ring gets one.
    for (int i = steps; i >= 0; --i) {
        p.setBrush(QColor(0, 0, 0, int(std::round(255 * layerAlpha))));
        // Each layer's corner radius grows with its size.
        p.drawRoundedRect(core.adjusted(-i, -i, i, i), i, i);
    }
}

} // namespace ui

#include "moc_DropShadow.cpp"
