#pragma once

#include "tools/DelegatePointer.h"
#include "tools/TapEventDelegate.h"

#include <QObject>
#include <QPointer>

class QWidget;
class QTouchEvent;

// Forwards the touches on a view to a delegate without recognising anything: the first
// finger's landing, every move and the lift that ends the touch. A second finger's landing is
// not forwarded, nor a lift that leaves another finger down. A mouse counts as one finger.
// Main thread only.
class TapEvent : public QObject {
    Q_OBJECT
public:
    explicit TapEvent(QObject *parent = nullptr);
    ~TapEvent() override;

    TapEventDelegate *delegate2() const { return m_delegate.get(); }
    void setDelegate2(TapEventDelegate *delegate) { m_delegate = delegate; }

    // Starts and stops watching a view.
    void addToView(QWidget *view);
    void removeFromView();
    QWidget *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void forwardTouches(QTouchEvent *event);

    DelegatePointer<TapEventDelegate> m_delegate;
    QPointer<QWidget> m_view;
};
