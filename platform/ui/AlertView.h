#pragma once

#include "platform/ui/ModalOverlay.h"

#include <QList>
#include <functional>

class QAbstractButton;
class QLabel;

namespace ui {

// An alert drawn inside the window: a title, a message and buttons, each with its own
// callback. A tap on a button closes the alert and then runs that button's callback. Two
// buttons stand side by side, other counts one under the other. Main thread only.
class AlertView : public ModalOverlay {
    Q_OBJECT
public:
    AlertView(const QString &title, const QString &message, QWidget *parent = nullptr);

    // Adds a button after the others; returns its index.
    int addButton(const QString &title, std::function<void()> action = {});
    int buttonCount() const { return int(m_buttons.size()); }
    QAbstractButton *button(int index) const;

    QString title() const;
    QString message() const;

    // Shows the alert over the key window (see ModalOverlay::showOver).
    void show(QWidget *host = nullptr) { showOver(host); }

    // Convenience: an alert with one button and no callback, shown at once.
    static AlertView *showMessage(const QString &title, const QString &message,
        const QString &buttonTitle, QWidget *host = nullptr);

signals:
    void buttonClicked(int index);

protected:
    void layoutContent() override;

private:
    void tap(int index);

    QWidget *m_card = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QList<QAbstractButton *> m_buttons;
    QList<std::function<void()>> m_actions;
};

} // namespace ui
