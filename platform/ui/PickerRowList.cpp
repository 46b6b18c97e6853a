/*
 * Wraps CollectionView as a single column of PhotoPickerCell rows. The constructor sizes the list
 * to its parent, sets a flow layout of full-width rows kHeight tall, and filters the parent's
 * events so a resize keeps both in step. makeCell reuses pooled cells and lets the owner configure
 * them, and taps are turned back into row numbers through indexOfCell.
 */
#include "platform/ui/PickerRowList.h"

#include "platform/ui/PhotoPickerCell.h"

#include <QEvent>

namespace ui {

namespace {
const QString kPickerRowIdentifier = QStringLiteral("PickerRow");
}

PickerRowList::PickerRowList(QWidget *parent, std::function<int()> numberOfRows,
    Configure configure, std::function<void(int row)> tapped)
    : CollectionView(parent)
    , m_configure(std::move(configure))
    , m_tapped(std::move(tapped))
{
    setGeometry(parent->rect());
    FlowLayout layout;
    // Rows take the parent's width at construction, e.g. 320x64 in a 320-wide view, with no
    // spacing between them.
    layout.itemSize = QSizeF(parent->width(), PhotoPickerCell::kHeight);
    layout.minimumLineSpacing = 0;
    setDataSource(
        std::move(numberOfRows), [this](CollectionView *, int row) { return makeCell(row); });
    setCollectionViewLayout(layout);
    parent->installEventFilter(this);
}

PhotoPickerCell *PickerRowList::cellForRow(int row)
{
    // Scrolling and then laying out makes the row's cell exist before it is looked up.
    scrollToItem(row, false);
    layoutIfNeeded();
    return shownCell(row);
}

PhotoPickerCell *PickerRowList::shownCell(int row) const
{
    return static_cast<PhotoPickerCell *>(cellForItem(row));
}

bool PickerRowList::eventFilter(QObject *watched, QEvent *event)
{
    // Only the parent's resizes are handled: the list's geometry and the row width follow the
    // parent's new size.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        FlowLayout layout = collectionViewLayout();
        layout.itemSize.setWidth(parentWidget()->width());
        setCollectionViewLayout(layout);
    }
    // Every event, handled or not, still goes to the base filter.
    return CollectionView::eventFilter(watched, event);
}

QWidget *PickerRowList::makeCell(int row)
{
    auto *made = static_cast<PhotoPickerCell *>(dequeueReusableCell(kPickerRowIdentifier));
    if (!made) {
        made = new PhotoPickerCell;
        // The identifier is set once when the cell is created, so later dequeues can hand the cell
        // back.
        setReuseIdentifier(made, kPickerRowIdentifier);
        // A pooled cell serves other rows later: it asks the list which row it shows now.
        connect(made, &PhotoPickerCell::tapped, this, [this, made] {
            const int shown = indexOfCell(made);
            // A pooled cell that shows no row at the moment gives -1, and its tap is dropped.
            if (shown >= 0)
                m_tapped(shown);
        });
    }
    // Configured on every use, new or reused, because a reused cell still holds the previous row's
    // content.
    m_configure(made, row);
    return made;
}

} // namespace ui

#include "moc_PickerRowList.cpp"
