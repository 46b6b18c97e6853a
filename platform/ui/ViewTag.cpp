/*
 * Stores an integer tag on a widget as a Qt dynamic property and finds a widget by tag through a
 * depth-first search of its child widgets.
 */
#include "platform/ui/ViewTag.h"

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

constexpr char kTagProperty[] = "reelhueViewTag";

} // namespace

int tag(const QWidget *view)
{
    // A widget that never had the property set yields an invalid QVariant, which toInt() turns
    // into 0.
    return view ? view->property(kTagProperty).toInt() : 0;
}

void setTag(QWidget *view, int tag)
{
    view->setProperty(kTagProperty, tag);
}

QWidget *viewWithTag(QWidget *view, int tag)
{
    if (!view)
        return nullptr;
    if (ui::tag(view) == tag)
        return view;
    for (QObject *child : view->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Child windows are not searched; non-widget children fail the cast and are skipped.
        if (widget && !widget->isWindow()) {
            if (QWidget *found = viewWithTag(widget, tag))
                return found;
        }
    }
    return nullptr;
}

} // namespace ui
