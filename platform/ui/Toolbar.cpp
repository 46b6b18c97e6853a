/*
 * Lays out bar button items from left to right in a fixed-height bar, with null entries in the
 * item list acting as flexible spaces. rebuild recreates every button and then calls relayout;
 * relayout only moves the existing buttons, so adding a space needs no rebuild. A changed signal
 * from any item triggers a full rebuild.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/BarButton.h"
#include "platform/ui/BarButtonItem.h"

#include <QPainter>

namespace ui {

namespace {

constexpr int kToolbarEdge = 8;
const QColor kToolbarTint(0, 122, 255);

} // namespace

Toolbar::Toolbar(QWidget *parent)
    : QWidget(parent)
    , m_font(font())
    , m_tint(kToolbarTint)
{
    resize(parent ? parent->width() : 320, kHeight);
}

void Toolbar::addItem(BarButtonItem *item)
{
    // Null and already added items are ignored, so an item never gets two buttons.
    if (!item || m_items.contains(item))
        return;
    item->setParent(this);
    connect(item, &BarButtonItem::changed, this, &Toolbar::rebuild);
    m_items.append(item);
    rebuild();
}

void Toolbar::addFlexibleSpace()
{
    m_items.append(nullptr);
    relayout();
}

void Toolbar::setItemFont(const QFont &font)
{
    m_font = font;
    rebuild();
}

void Toolbar::setTintColor(const QColor &color)
{
    m_tint = color;
    rebuild();
}

QAbstractButton *Toolbar::buttonFor(const BarButtonItem *item) const
{
    return m_buttons.value(item);
}

QSize Toolbar::sizeHint() const
{
    return {width(), kHeight};
}

void Toolbar::rebuild()
{
    // Buttons are cheap; making them afresh keeps them in step with their items.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (BarButtonItem *item : std::as_const(m_items)) {
        if (!item)
            continue;
        auto *button = new BarButton(item, m_tint, this);
        button->setFont(m_font);
        button->show();
        m_buttons.insert(item, button);
    }
    relayout();
}

void Toolbar::relayout()
{
    int used = 0;
    int spaces = 0;
    for (BarButtonItem *item : std::as_const(m_items)) {
        if (item)
            used += m_buttons.value(item)->sizeHint().width();
        else
            ++spaces;
    }
    // Worked example: width 320, buttons totalling 200 wide and two spaces give a spare of 320 −
    // 16 − 200 = 104, so each space adds 52. When the buttons overflow, spare is zero and they run
    // past the right edge.
    const int spare = std::max(0, width() - 2 * kToolbarEdge - used);
    int x = kToolbarEdge;
    for (BarButtonItem *item : std::as_const(m_items)) {
        if (!item) {
            // Reached only for a null entry, so spaces is at least one here; integer division can
            // leave up to spaces − 1 pixels unused at the right.
            x += spare / spaces;
            continue;
        }
        QAbstractButton *button = m_buttons.value(item);
        const int w = button->sizeHint().width();
        button->setGeometry(x, 0, w, height());
        x += w;
    }
}

void Toolbar::resizeEvent(QResizeEvent *)
{
    relayout();
}

void Toolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(248, 248, 248));
    painter.fillRect(0, 0, width(), 1, QColor(0, 0, 0, 77));
}

} // namespace ui

#include "moc_Toolbar.cpp"
