#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QWidget>
#include <vector>

namespace ui {

class HorizontalPicker;

// Where a horizontal picker gets its items and reports a choice.
class HorizontalPickerDelegate {
public:
    virtual ~HorizontalPickerDelegate() = default;
    virtual int numberOfItemsInPicker(HorizontalPicker *picker) = 0;
    virtual QString pickerTitleForItem(HorizontalPicker *picker, int item) = 0;
    // Room around each title: left and right, top and bottom.
    virtual QSizeF pickerMarginForItem(HorizontalPicker *picker, int item)
    {
        Q_UNUSED(picker);
        Q_UNUSED(item);
        return {20, 5};
    }
    virtual void pickerDidSelectItem(HorizontalPicker *picker, int item) = 0;
};

// A row of text items that slides sideways under the finger, the selected item always in the
// middle and drawn in the highlighted colour. A tap on an item, or a drag that ends with an item
// nearest the middle, selects it and reports it; selecting from code reports nothing. Disabled,
// it ignores touches. Main thread only.
class HorizontalPicker : public QWidget {
    Q_OBJECT
public:
    explicit HorizontalPicker(QWidget *parent = nullptr);

    // Not owned.
    void setDelegate(HorizontalPickerDelegate *delegate) { m_delegate = delegate; }
    // Asks the delegate for the items again; the selection is kept when it still exists.
    void reloadData();

    int numberOfItems() const { return static_cast<int>(m_items.size()); }
    QString titleForItem(int item) const;
    int selectedItem() const { return m_selected; }
    void selectItem(int item, bool animated);

    void setTextColor(const QColor &color);
    void setHighlightedTextColor(const QColor &color);
    QColor highlightedTextColor() const { return m_highlighted; }
    void setTitleFont(const QFont &font);

    // Where an item lies now, in the picker's coordinates.
    QRectF itemRect(int item) const;
    // The font titles are drawn in; an item's title as drawn now and the box it is drawn in:
    // a title that the picker's edge would cut is shortened with an ellipsis on that side,
    // and an item wholly outside has none.
    QFont titleFont() const { return m_font; }
    struct ShownTitle {
        QString text;
        QRectF box;
        Qt::Alignment alignment = Qt::AlignCenter;
    };
    ShownTitle shownTitle(int item) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Item {
        QString title;
        double left = 0; // in the row, before scrolling
        double width = 0;
    };
    // The offset that puts an item's middle in the picker's middle.
    double offsetFor(int item) const;
    int itemNearestMiddle() const;
    int itemAt(double x) const;
    void moveTo(double offset, bool animated);
    void choose(int item);

    HorizontalPickerDelegate *m_delegate = nullptr;
    std::vector<Item> m_items;
    int m_selected = -1;
    double m_offset = 0;
    QColor m_text = QColor(200, 200, 200);
    QColor m_highlighted = Qt::white;
    QFont m_font;

    bool m_pressed = false;
    bool m_dragging = false;
    double m_pressX = 0;
    double m_pressOffset = 0;
};

} // namespace ui
