/*
 * Holds a bar button's title, image or custom view, plus its enabled state and tint. Each setter
 * emits changed() so bars showing the item can redraw, and trigger() emits triggered() only while
 * the item is enabled.
 */
#include "platform/ui/BarButtonItem.h"

#include <QWidget>

namespace ui {

BarButtonItem::BarButtonItem(const QString &title, Style style, QObject *parent)
    : QObject(parent)
    , m_title(title)
    , m_style(style)
{
}

BarButtonItem::BarButtonItem(const QImage &image, Style style, QObject *parent)
    : QObject(parent)
    , m_image(image)
    , m_style(style)
{
}

BarButtonItem::BarButtonItem(QWidget *view, QObject *parent)
    : QObject(parent)
    , m_customView(view)
{
}

BarButtonItem::~BarButtonItem()
{
    // The custom view may sit in a bar at the moment; it goes with its item.
    delete m_customView.data();
}

void BarButtonItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::setTintColor(const QColor &color)
{
    m_tintColor = color;
    emit changed();
}

void BarButtonItem::trigger()
{
    // A disabled item ignores taps from its button and from code alike.
    if (m_enabled)
        emit triggered();
}

} // namespace ui

#include "moc_BarButtonItem.cpp"
