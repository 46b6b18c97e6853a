/*
 * Styles a frameless line edit, routes Return to an owner's handler, and ends editing by clearing
 * focus.
 */
#include "platform/ui/TextField.h"

#include <QApplication>
#include <QKeyEvent>

namespace ui {

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(6, 0, 6, 0);
    setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #c8c8c8; border-radius: 4px; }"));
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::resignFirstResponder()
{
    if (hasFocus())
        clearFocus();
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    // With a handler set, Return and Enter go only to it and are accepted; QLineEdit's own
    // handling is skipped.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_shouldReturn) {
        m_shouldReturn(this);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void endEditing(QWidget *view)
{
    QWidget *focused = QApplication::focusWidget();
    // Only focus within view is cleared; a null view or no focused widget does nothing.
    if (focused && view && (focused == view || view->isAncestorOf(focused)))
        focused->clearFocus();
}

} // namespace ui

#include "moc_TextField.cpp"
