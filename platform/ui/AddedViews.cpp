#include "platform/ui/AddedViews.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcViews, "reelhue.ui.views", QtWarningMsg)

namespace ui {

namespace {

// Hidden by Qt alone: the code neither hid it nor showed it, and it is not a window.
bool leftHidden(const QWidget *view)
{
    return !view->isWindow() && view->isHidden()
        && !view->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Watches every child added to a shown widget. The child is still being constructed when Qt
// reports it, so it is looked at, and shown, once the event loop runs.
class AddedViewsRule : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ChildAdded || !watched->isWidgetType())
            return false;
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (!child->isWidgetType() || !static_cast<QWidget *>(watched)->isVisible())
            return false;
        m_added.append(static_cast<QWidget *>(child));
        if (m_added.size() == 1)
            QMetaObject::invokeMethod(this, &AddedViewsRule::showAdded, Qt::QueuedConnection);
        return false;
    }

private:
    void showAdded()
    {
        const QList<QPointer<QWidget>> added = std::exchange(m_added, {});
        for (const QPointer<QWidget> &view : added) {
            if (!view || !leftHidden(view))
                continue;
            qCDebug(lcViews) << "showing" << view->metaObject()->className() << view->objectName()
                             << "added to the shown"
                             << view->parentWidget()->metaObject()->className();
            view->show();
        }
    }

    QList<QPointer<QWidget>> m_added;
};

} // namespace

void keepAddedViewsShown()
{
    static QPointer<AddedViewsRule> rule;
    QCoreApplication *application = QCoreApplication::instance();
    if (rule || !application)
        return;
    rule = new AddedViewsRule(application);
    application->installEventFilter(rule);
}

// In force from the application's start in every program that shows the phone's screens, so
// no widget made before the first screen escapes it.
Q_COREAPP_STARTUP_FUNCTION(keepAddedViewsShown)

} // namespace ui
