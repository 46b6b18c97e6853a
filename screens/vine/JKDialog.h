#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

namespace ui {
class ViewController;
}

// A small modal card over a dimmed screen that shows one controller's view. At most one dialog
// is current: making a new one replaces the reference to the earlier one (without hiding it),
// and dismiss() hides the current one. Main thread only.
class JKDialog : public QWidget {
    Q_OBJECT
public:
    // initWithView: keeps the controller, builds the cover and the card around its view, and
    // becomes the current dialog.
    explicit JKDialog(std::shared_ptr<ui::ViewController> controller);
    ~JKDialog() override;

    // Dims the screen and pops the card in.
    void show();
    // Hides the current dialog, if any; it is deleted when it has faded out.
    static void dismiss();
    static JKDialog *current();

    // The view that hosts cover and dialog: the key window's first subview.
    static QWidget *topView();
    static QRect screenBounds();

    ui::ViewController *controller() const { return cc.get(); }
    QWidget *card() const { return alertView; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void hideAnimated();

    QPointer<QWidget> coverView;
    QWidget *alertView = nullptr;
    std::shared_ptr<ui::ViewController> cc;
};
