#pragma once

#include "platform/ui/ModalOverlay.h"

#include <QPointer>
#include <QRect>
#include <functional>

namespace ui {

// A card that points at a place of the screen with a small arrow, over the screen left as it
// is: the pad's way of showing a sheet. The card sits below the place when it fits there,
// else above it, and stays inside the window. A tap outside the card closes the popover and
// runs the dismiss handler. Main thread only.
class Popover : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kArrowSize = 13;

    // The popover shows `content` at its current size and takes ownership of it.
    explicit Popover(QWidget *content, QWidget *parent = nullptr);

    // Shows the popover in `view`'s window, pointing at `rect` of `view`.
    void showPointingAt(QWidget *view, const QRect &rect);
    void setDismissHandler(std::function<void()> handler) { m_onDismiss = std::move(handler); }

    // In the window's coordinates: the place pointed at, the arrow's tip and the card.
    QRect anchorRect() const { return m_anchor; }
    QPoint arrowTip() const { return m_tip; }
    QRect cardGeometry() const { return m_card; }

protected:
    void layoutContent() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_content;
    QRect m_anchor;
    QPoint m_tip;
    QRect m_card;
    bool m_below = true;
    std::function<void()> m_onDismiss;
};

} // namespace ui
