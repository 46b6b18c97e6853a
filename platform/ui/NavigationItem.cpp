/*
 * Holds what a NavigationBar shows for one screen and announces every change through changed,
 * which the bar listens to in order to rebuild. Bar items passed to any setter are reparented to
 * the item, and their own changed signals are forwarded through adopt. The title view is deleted
 * when it is replaced or when the item is destroyed.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"

#include <QWidget>

namespace ui {

NavigationItem::NavigationItem(const QString &title, QObject *parent)
    : QObject(parent)
    , m_title(title)
{
}

NavigationItem::~NavigationItem()
{
    // The pointer is guarded, so a view already deleted elsewhere is skipped.
    delete m_titleView.data();
}

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget *view)
{
    // Setting the same view again keeps it, and only re-emits changed.
    if (m_titleView != view)
        delete m_titleView.data();
    m_titleView = view;
    emit changed();
}

void NavigationItem::adopt(const QList<BarButtonItem *> &items)
{
    for (BarButtonItem *item : items) {
        item->setParent(this);
        // UniqueConnection keeps a bar item given twice from forwarding each of its changes twice.
        connect(
            item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    }
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem *> &items)
{
    adopt(items);
    m_left = items;
    emit changed();
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem *> &items)
{
    adopt(items);
    m_right = items;
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item)
{
    // A null item clears the side, leaving an empty list.
    setLeftBarButtonItems(item ? QList<BarButtonItem *>{item} : QList<BarButtonItem *>{});
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    setRightBarButtonItems(item ? QList<BarButtonItem *>{item} : QList<BarButtonItem *>{});
}

void NavigationItem::setBackBarButtonItem(BarButtonItem *item)
{
    if (item)
        adopt({item});
    m_back = item;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    emit changed();
}

} // namespace ui

#include "moc_NavigationItem.cpp"
