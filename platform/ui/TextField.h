#pragma once

#include <QLineEdit>
#include <functional>

namespace ui {

// A single-line text field: a placeholder shown while it is empty, secure entry that draws
// bullets and refuses copying, and a Return key that asks its owner what to do (the owner
// usually ends editing). Editing a field means holding the keyboard focus. Main thread only.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);

    void setPlaceholder(const QString &placeholder) { setPlaceholderText(placeholder); }
    QString placeholder() const { return placeholderText(); }
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }

    // Called when Return is pressed in the field; answers whether Return was handled.
    void setShouldReturn(std::function<bool(TextField *)> shouldReturn)
    {
        m_shouldReturn = std::move(shouldReturn);
    }

    bool isFirstResponder() const { return hasFocus(); }
    // Ends editing: the field gives up the keyboard.
    void resignFirstResponder();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<bool(TextField *)> m_shouldReturn;
};

// Ends editing anywhere inside `view`: the field holding the keyboard there gives it up.
void endEditing(QWidget *view);

} // namespace ui
