#pragma once

#include <QWidget>

// The transparent layer under a pop-over, as large as its host: a touch that ends on it, not
// on the pop-over, closes the pop-overs it holds. Main thread only.
class PnMenuOptOverlay : public QWidget {
    Q_OBJECT
public:
    explicit PnMenuOptOverlay(QWidget *host);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
