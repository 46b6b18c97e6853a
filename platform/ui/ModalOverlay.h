#pragma once

#include <QWidget>

namespace ui {

// A view laid over the whole window above everything else, the screen behind it dimmed:
// the ground of alerts and action sheets. It fades in when shown and deletes itself after it
// fades out. Main thread only.
class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    // Lays the overlay over `host`, or over the key window when host is null; with neither,
    // the overlay becomes a window of its own of the device's size.
    void showOver(QWidget *host = nullptr);
    // Fades out, then runs `after` and deletes the overlay later.
    void close(std::function<void()> after = {});
    bool isClosing() const { return m_closing; }

signals:
    void closed();

protected:
    explicit ModalOverlay(QWidget *parent = nullptr);
    void paintEvent(QPaintEvent *event) override;
    // The overlay's content was laid over a host of this size.
    virtual void layoutContent() = 0;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_closing = false;
};

} // namespace ui
