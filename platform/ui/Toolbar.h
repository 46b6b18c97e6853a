#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QWidget>

class QAbstractButton;

namespace ui {

class BarButtonItem;

// A bar of buttons along the bottom of a screen: bar button items from left to right, with
// flexible spaces that share out the room left over. The toolbar owns the items added to it.
// Main thread only.
class Toolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit Toolbar(QWidget *parent = nullptr);

    // Takes ownership of the item.
    void addItem(BarButtonItem *item);
    void addFlexibleSpace();
    // The font every item's title is drawn in (its size is the bar's own).
    void setItemFont(const QFont &font);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);

    // The button now showing an item, for code that needs to reach it (and for tests).
    QAbstractButton *buttonFor(const BarButtonItem *item) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void relayout();

    // Null entries are flexible spaces.
    QList<BarButtonItem *> m_items;
    QHash<const BarButtonItem *, QAbstractButton *> m_buttons;
    QFont m_font;
    QColor m_tint;
};

} // namespace ui
