#pragma once

#include <QColor>
#include <QSize>
#include <QStringList>
#include <QWidget>

namespace ui {

// A horizontal item picker: a row of titles that scrolls sideways, the selected one centred and
// drawn in the highlight colour. A tap on a title selects it; a drag scrolls the row and
// selects the title that stops nearest the centre. Main thread only.
class HorizontalPicker : public QWidget {
    Q_OBJECT
public:
    explicit HorizontalPicker(QWidget *parent = nullptr);

    void setItems(const QStringList &titles);
    int itemCount() const { return int(m_titles.size()); }
    // Room around each title: width on each side, height above and below.
    void setItemMargin(QSize margin);
    void setTextColor(const QColor &color);
    void setHighlightedTextColor(const QColor &color);
    QColor highlightedTextColor() const { return m_highlightColor; }

    // Selects and centres the item (clamped to the items); emits nothing.
    void selectItem(int index);
    int selectedItem() const { return m_selected; }
    // Where an item is drawn now, in the picker's coordinates.
    QRect itemRect(int index) const;

    QSize sizeHint() const override;

signals:
    // The user chose an item.
    void didSelectItem(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int itemWidth(int index) const;
    // Left edge of an item in the row, before scrolling.
    int itemStart(int index) const;
    // The scroll offset that centres an item.
    int centringOffset(int index) const;
    int itemAtRowX(int rowX) const;
    void choose(int index);

    QStringList m_titles;
    QSize m_margin{10, 5};
    QColor m_textColor{Qt::darkGray};
    QColor m_highlightColor{Qt::black};
    int m_selected = 0;
    int m_offset = 0;
    int m_pressX = 0;
    int m_pressOffset = 0;
    bool m_dragging = false;
};

} // namespace ui
