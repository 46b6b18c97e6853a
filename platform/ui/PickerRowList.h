#pragma once

#include "platform/ui/CollectionView.h"

#include <functional>

namespace ui {

class PhotoPickerCell;

// A picker's list: one full-width PhotoPickerCell row per item, filling the view it is made in
// and following that view's size. Rows are made as they come on screen and configured by the
// owner; a tap on a row reports the row. Main thread only.
class PickerRowList : public CollectionView {
    Q_OBJECT
public:
    using Configure = std::function<void(PhotoPickerCell *cell, int row)>;

    PickerRowList(QWidget *parent, std::function<int()> numberOfRows, Configure configure,
        std::function<void(int row)> tapped);

    // The row's cell, scrolled on screen and laid out.
    PhotoPickerCell *cellForRow(int row);
    // The cell on screen for the row, or null.
    PhotoPickerCell *shownCell(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeCell(int row);

    Configure m_configure;
    std::function<void(int)> m_tapped;
};

} // namespace ui
