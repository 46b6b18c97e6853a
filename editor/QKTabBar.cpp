/*
 * Builds and drives the item bar. The constructor installs a line layout and a data source whose
 * callbacks read itemnum and build cells. setMargin_imagesize_type, then setItems2_itemNum, fix
 * the W×H cell size and copy the entries into m_pinfo. Each cell gets a fresh QKButtonItem whose
 * tag is its row and whose delegate is the bar. A click therefore comes back to buttonClicked,
 * which scrolls the cell into view, moves the selection through deSelect and curItem, and reports
 * to delegate2; selectItem and selectItemSpec drive the same path by index.
 */
#include "editor/QKTabBar.h"

#include "editor/LineLayout.h"
#include "editor/MyCell2.h"
#include "editor/QKBarDelegate.h"
#include "editor/QKButtonItem.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageNamed.h"

#include <QDir>
#include <algorithm>

QKTabBar::QKTabBar(const QRect &frame, QWidget *parent)
    : ui::CollectionView(parent)
{
    setGeometry(frame);
    // H is the height of every cell; W is set by createTabBar_ind or setItems2_itemNum.
    H = float(frame.height());
    setCollectionViewLayout(LineLayout());
    setDataSource([this] { return collectionView_numberOfItemsInSection(); },
        [this](
            ui::CollectionView *, int row) { return collectionView_cellForItemAtIndexPath(row); });
}

QKTabBar *QKTabBar::createTabBar_ind(const QRect &frame, float ind, QWidget *parent)
{
    auto *bar = new QKTabBar(frame, parent);
    const float width = float(frame.height()) - ind;
    // Example: height 50 with ind 10 gives W 40; ind 60 gives -10, not positive, so W is 50.
    // setItems2_itemNum recomputes W from the margins, so this width holds only until items are
    // set.
    bar->W = width > 0 ? width : float(frame.height());
    return bar;
}

void QKTabBar::setMargin_imagesize_type(const core::Rect &margins, core::Size imagesize, int type)
{
    // These values must be in place before setItems2_itemNum, which derives W from m_picw and the
    // margins.
    m_leftmargin = float(margins.x());
    m_topmargin = float(margins.y());
    m_rightmargin = float(margins.width());
    m_fontsize = float(margins.height());
    m_picw = float(imagesize.width);
    m_pich = float(imagesize.height);
    m_type = type;
}

void QKTabBar::setItems2_itemNum(const QKItemInfo *table, int n)
{
    // A null table or a negative n gives no items; n above 200 is clamped to 200.
    n = table ? std::clamp(n, 0, kMaxItems) : 0;
    if (!tabalign && n > 0) {
        const float screenWidth = float(ui::Device::current().bounds.width);
        const float w = m_picw + m_leftmargin + m_rightmargin;
        // Example: screen 320, picture 40, margins 5 and 5 give w 50; with 4 items 200 < 310, so e
        // = int(80 - 50) = 30 and each margin grows by 15, making W 80. An odd e loses one point
        // to the integer halving. The margins change in place, so each call spreads from the
        // current values.
        if (float(n) * w < screenWidth - 10) {
            const int e = int(screenWidth / float(n) - w);
            m_leftmargin += float(e / 2);
            m_rightmargin += float(e / 2);
        }
    }
    W = m_picw + m_leftmargin + m_rightmargin;
    itemnum = n;
    for (int i = 0; i < n; ++i)
        m_pinfo[std::size_t(i)] = copyItemInfo(table[i]);
    // The new layout carries the W×H item size and replaces the constructor's default one.
    LineLayout layout;
    layout.itemSize = QSizeF(W, H);
    setCollectionViewLayout(layout);
}

QImage QKTabBar::iconFor(const QKItemInfo &item) const
{
    const QString icon = QString::fromUtf8(item.icon);
    // Without a bundle the icon is looked up by name; otherwise it is read from
    // <resources>/<bundle>.bundle/<icon>.
    if (bundle.isEmpty())
        return ui::imageNamed(icon);
    return ui::imageWithContentsOfFile(
        QStringLiteral("%1/%2.bundle/%3").arg(core::resourcesDirectory(), bundle, icon));
}

QWidget *QKTabBar::collectionView_cellForItemAtIndexPath(int row)
{
    const QString identifier = QString::fromLatin1(MyCell2::kReuseIdentifier);
    auto *cell = static_cast<MyCell2 *>(dequeueReusableCell(identifier));
    if (!cell) {
        cell = new MyCell2(contentView());
        setReuseIdentifier(cell, identifier);
    }
    if (cell->button) {
        // The old button may be the one whose click is being handled right now.
        cell->button->hide();
        cell->button->deleteLater();
        cell->button = nullptr;
    }
    const QKItemInfo &item = itemAt(row);
    const QString title = core::localizedString(QString::fromUtf8(item.title));
    // The cell is sized first; the button fills it at (0, 0, W, H), and its picture sits at the
    // left and top margins.
    cell->resize(int(W), int(H));
    QKButtonItem *button = QKButtonItem::createButton2_rect_imagerc_fontsize_ptr_icon_title(cell,
        QRectF(0, 0, W, H), QRectF(m_leftmargin, m_topmargin, m_picw, m_pich), m_fontsize, item.tag,
        iconFor(item), title);
    button->delegate = this;
    button->type = m_type;
    // The entry's tag goes in as the ptr argument, while tag holds the row, which buttonForItem
    // and buttonClicked use as the item index.
    button->tag = row;
    button->updateMode();
    if (txtColor.isValid())
        button->setTitleColor(txtColor);
    // Cells are rebuilt on reuse, so the current row's button has to be marked selected again
    // here.
    if (row == curItem)
        button->setMode(1);
    cell->button = button;
    return cell;
}

QKButtonItem *QKTabBar::buttonForItem(int index) const
{
    // Only cells on screen are searched, so an item scrolled out of view gives null.
    for (QWidget *widget : visibleCells()) {
        auto *cell = static_cast<MyCell2 *>(widget);
        if (cell->button && cell->button->tag == index)
            return cell->button;
    }
    return nullptr;
}

int QKTabBar::buttonClicked(QKButtonItem *button)
{
    const int index = button->tag;
    // A click on the current item skips scrolling and reselection but is still reported to
    // delegate2.
    if (index != curItem) {
        const QWidget *cell = button->parentWidget();
        const float x = float(cell->x());
        const float w = float(cell->width());
        const float o = float(contentOffset().x());
        const float boundsWidth = float(width());
        // If the cell's left edge, less the right margin, lies left of the visible area, the view
        // scrolls so the cell stands 230 points in, never before 0.
        if (x - m_rightmargin - o < 0) {
            core::consoleLog(QStringLiteral("over left"));
            setContentOffset(QPointF(std::max(0.0f, x - 230.0f), 0), true);
        } else if (x + w + m_leftmargin - o > boundsWidth) {
            core::consoleLog(QStringLiteral("over right"));
            // Example: x 600, w 80, offset 0, bounds 320: 690 > 320, so t = 600; with content 800,
            // 600 + 320 > 800, so t becomes 480 and the view stops at the content's end.
            float t = x + w - 80.0f;
            const float contentWidth = float(contentSize().width());
            core::consoleLog(QString::asprintf(
                "newoffx=%f, contsize=%f,itemw=%f\n", t, contentWidth, float(button->width())));
            if (t + boundsWidth > contentWidth)
                t = contentWidth - boundsWidth;
            setContentOffset(QPointF(t, 0), true);
        }
        // deSelect runs before curItem changes, because it finds the old button through curItem.
        deSelect();
        button->setMode(1);
        curItem = index;
        core::consoleLog(QString::asprintf("off=%f", contentOffset().x()));
    }
    if (delegate2)
        delegate2->barButtonClicked_ptr_index(this, button->ptr, index);
    // selectItemSpec applies this return value as the button's mode.
    return 1;
}

void QKTabBar::deSelect()
{
    if (QKButtonItem *button = buttonForItem(curItem))
        button->setMode(0);
}

void QKTabBar::selectItem(int64_t index)
{
    // curItem is set before the lookup, so for a button on screen buttonClicked takes its
    // already-current branch: no scrolling, only the report to delegate2.
    curItem = int(index);
    if (QKButtonItem *button = buttonForItem(curItem)) {
        buttonClicked(button);
        return;
    }
    // An item off screen is scrolled to without animation; a negative index only sets curItem.
    if (index >= 0)
        scrollToItem(int(index), false);
}

void QKTabBar::selectItemSpec(int64_t index)
{
    QKButtonItem *button = buttonForItem(int(index));
    if (!button)
        return;
    // An entry tagged 511 hands over to selectItem for the next index, which does not skip again.
    if (button->ptr == kSkippedTag) {
        selectItem(index + 1);
        return;
    }
    button->setMode(buttonClicked(button));
}

bool QKTabBar::touchesShouldCancelInContentView(QWidget *) const
{
    return true;
}

#include "moc_QKTabBar.cpp"
