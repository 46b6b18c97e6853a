#pragma once

#include "dubbing/PnMenuPlacement.h"

#include <QPointer>
#include <QWidget>

class QPainter;

// A pop-over: one content view in a light bubble whose arrow points at a rectangle of a host
// view, shown over a PnMenuOptOverlay that covers the host. It grows out of the arrow's tip
// when shown and shrinks back into it when dismissed with animation. Main thread only.
class PnMenuOptView : public QWidget {
    Q_OBJECT
public:
    PnMenuOptView();
    ~PnMenuOptView() override;

    // Shows `item` next to `rect` (in `host`'s coordinates), over a new overlay on `host`.
    void showMenuInView_fromRect_item(QWidget *host, const QRect &rect, QWidget *item);
    // Removes the pop-over and its overlay, at once or after the shrinking animation.
    void dismissMenu(bool animated);

    PnArrowDirection arrowDirection() const { return m_arrowDirection; }
    double arrowPosition() const { return m_arrowPosition; }
    QWidget *menuItems() const { return m_menuItems; }
    QWidget *contentView() const { return m_contentView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Touches on the bubble stay with it, so they never reach the overlay and close it.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void mkContentView();
    void setupFrameInView_fromRect(QWidget *host, const QRect &rect);
    QPoint arrowPoint() const;
    void drawBackground_inContext(const QRectF &bounds, QPainter &context) const;
    // Hands the content back to its owner before the bubble goes.
    void releaseContent();
    void removeFromHost();

    QPointer<QWidget> m_menuItems;
    QWidget *m_contentView = nullptr;
    PnArrowDirection m_arrowDirection = PnArrowDirection::None;
    double m_arrowPosition = 0;
};
