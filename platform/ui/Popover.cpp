/*
 * Positions and draws a popover card and its arrow in window coordinates. showPointingAt stores
 * the anchor rectangle, mapped into the window, and shows the overlay over that window.
 * layoutContent places the card and the arrow's tip from that anchor and resizes the content
 * widget onto the card. paintEvent outlines the card and the arrow as one shape. A press that
 * reaches the overlay itself closes the popover with the dismiss handler.
 */
#include "platform/ui/Popover.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

constexpr int kPopoverMargin = 10;
constexpr double kCornerRadius = 13;

} // namespace

Popover::Popover(QWidget *content, QWidget *parent)
    : ModalOverlay(parent)
    , m_content(content)
{
    content->setParent(this);
}

void Popover::showPointingAt(QWidget *view, const QRect &rect)
{
    QWidget *window = view->window();
    // The anchor is kept in window coordinates because layoutContent measures it against the
    // overlay's own width and height.
    m_anchor = QRect(view->mapTo(window, rect.topLeft()), rect.size());
    showOver(window);
}

void Popover::layoutContent()
{
    if (!m_content)
        return;
    const QSize size = m_content->size();
    // The arrow stays 36 (10 + 13 + 13) from each side so its base clears the card's rounded
    // corners; an anchor centred at x 5 in a 400-wide overlay puts the tip at x 36.
    const int centreX = std::clamp(m_anchor.x() + m_anchor.width() / 2,
        kPopoverMargin + int(kCornerRadius) + kArrowSize,
        std::max(0, width() - kPopoverMargin - int(kCornerRadius) - kArrowSize));
    // The card goes below when it fits there, and also when it would cross the top margin above:
    // height 600, anchor bottom 499, card 100 needs 613 > 590, so it goes above.
    m_below = m_anchor.bottom() + 1 + kArrowSize + size.height() <= height() - kPopoverMargin
        || m_anchor.top() - kArrowSize - size.height() < kPopoverMargin;
    // QRect::bottom is one short of top + height, so the +1 puts the tip on the anchor's lower
    // edge.
    m_tip = QPoint(centreX, m_below ? m_anchor.bottom() + 1 : m_anchor.top());
    // The card is centred on the arrow and kept inside the margins; a card wider than the room
    // sticks to the left margin.
    const int left = std::clamp(centreX - size.width() / 2, kPopoverMargin,
        std::max(kPopoverMargin, width() - kPopoverMargin - size.width()));
    const int top = m_below ? m_tip.y() + kArrowSize : m_tip.y() - kArrowSize - size.height();
    m_card = QRect(QPoint(left, top), size);
    m_content->setGeometry(m_card);
    update();
}

void Popover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(m_card), kCornerRadius, kCornerRadius);
    QPainterPath arrow;
    // The arrow's base lies on a row inside the card, so the union below leaves no seam across it.
    const double edge = m_below ? m_card.top() + 1 : m_card.bottom();
    arrow.moveTo(m_tip.x() - kArrowSize, edge);
    arrow.lineTo(m_tip);
    arrow.lineTo(m_tip.x() + kArrowSize, edge);
    arrow.closeSubpath();
    shape = shape.united(arrow);
    // A soft edge stands in for a shadow: the screen around the card is not dimmed.
    p.setPen(QPen(QColor(0, 0, 0, 40), 3));
    p.setBrush(QColor(248, 248, 248));
    p.drawPath(shape);
}

void Popover::mousePressEvent(QMouseEvent *event)
{
    // Taps land here only outside the card.
    if (event->button() != Qt::LeftButton || isClosing())
        return;
    // A press while the popover is already closing is ignored, so it does not start a second
    // close.
    close(m_onDismiss);
}

} // namespace ui

#include "moc_Popover.cpp"
