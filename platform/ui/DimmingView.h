#pragma once

#include <QWidget>

namespace ui {

// The darkening laid behind a popup: black, as dark as its alpha (ui::setAlpha), and always
// as large as its parent. It takes no touches, so they reach what lies under it. Main thread.
class DimmingView : public QWidget {
    Q_OBJECT
public:
    explicit DimmingView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace ui
