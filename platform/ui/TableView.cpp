/*
 * Lays out a whole table eagerly. reloadData asks the data source for every section and row at
 * once, parents each cell to the content view, and layoutRows stacks headers and rows top to
 * bottom and sets the content size. Cells from the previous load are recycled first: those with a
 * reuse identifier go to a per-identifier pool for dequeueReusableCell, the rest are deleted
 * later. Taps come back through select, which keeps one selected path and reports didSelectRow;
 * visibleCells returns every loaded cell.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/BackgroundColor.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

namespace ui {

namespace {

// Header height in plain style; an untitled plain section gets no header space.
constexpr int kPlainHeaderHeight = 22;
// Gap above every grouped section, titled or not; a title sits in it, bottom-aligned.
constexpr int kGroupedSectionGap = 35;
// Extra space below the last grouped section.
constexpr int kGroupedBottomGap = 20;
constexpr int kTitleInset = 15;
const QColor kGroupedGround(239, 239, 244);
const QColor kPlainHeaderGround(247, 247, 247);

} // namespace

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent)
    , m_style(style)
{
    setBackgroundColor(this, style == Style::Grouped ? kGroupedGround : QColor(Qt::white));
}

void TableView::setDataSource(DataSource dataSource)
{
    m_dataSource = std::move(dataSource);
}

void TableView::setRowHeight(double height)
{
    m_rowHeight = height;
    layoutRows();
}

int TableView::numberOfRows(int section) const
{
    // Counts the loaded cells, not the data source, so it reflects the last reloadData.
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].cells.size()) : 0;
}

TableViewCell *TableView::cellForRow(const IndexPath &path) const
{
    if (path.section < 0 || path.section >= m_sections.size())
        return nullptr;
    // QList::value gives null for a row out of range.
    return m_sections[path.section].cells.value(path.row);
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    for (const Section &section : m_sections)
        cells += section.cells;
    return cells;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (int s = 0; s < m_sections.size(); ++s) {
        const int row = int(m_sections[s].cells.indexOf(cell));
        if (row >= 0)
            return IndexPath{s, row};
    }
    return std::nullopt;
}

QRect TableView::rectForRow(const IndexPath &path) const
{
    if (path.section < 0 || path.section >= m_sections.size())
        return {};
    return m_sections[path.section].frames.value(path.row);
}

QLabel *TableView::headerView(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].header : nullptr;
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    QList<TableViewCell *> &pool = m_pool[identifier];
    // Takes the most recently recycled cell; null when that identifier's pool is empty.
    return pool.isEmpty() ? nullptr : pool.takeLast();
}

void TableView::recycle(TableViewCell *cell)
{
    cell->hide();
    cell->setSelected(false);
    // Cells without an identifier can never be dequeued, so they are freed; the contains check
    // keeps a cell from entering its pool twice.
    if (cell->reuseIdentifier().isEmpty())
        cell->deleteLater();
    else if (!m_pool[cell->reuseIdentifier()].contains(cell))
        m_pool[cell->reuseIdentifier()].append(cell);
}

void TableView::reloadData()
{
    for (Section &section : m_sections) {
        // Headers are rebuilt from the titles on every reload, never pooled.
        delete section.header;
        for (TableViewCell *cell : std::as_const(section.cells))
            recycle(cell);
    }
    m_sections.clear();
    // The selection is cleared because its path may not exist after the reload.
    m_selected.reset();
    // With no section-count callback the table has one section.
    const int sections = m_dataSource.numberOfSections ? m_dataSource.numberOfSections() : 1;
    for (int s = 0; s < sections; ++s) {
        Section section;
        const QString title
            = m_dataSource.titleForHeader ? m_dataSource.titleForHeader(s) : QString();
        if (!title.isEmpty()) {
            section.header
                = new QLabel(m_style == Style::Grouped ? title.toUpper() : title, contentView());
            section.header->setStyleSheet(m_style == Style::Grouped
                    ? QStringLiteral("color: rgb(109, 109, 114); font-size: 13px;")
                    : QStringLiteral("color: black; font-size: 15px; font-weight: bold;"));
            if (m_style == Style::Plain)
                setBackgroundColor(section.header, kPlainHeaderGround);
            section.header->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            section.header->setContentsMargins(kTitleInset, 0, kTitleInset, 4);
            section.header->show();
        }
        // Negative row counts become zero.
        const int rows = m_dataSource.numberOfRows ? std::max(0, m_dataSource.numberOfRows(s)) : 0;
        for (int r = 0; r < rows; ++r) {
            TableViewCell *cell
                = m_dataSource.cellForRow ? m_dataSource.cellForRow(this, {s, r}) : nullptr;
            if (!cell)
                cell = new TableViewCell;
            // Only a cell not yet in the content view is connected to tapped; a pooled cell handed
            // back keeps its single connection, so one tap selects once.
            if (cell->parentWidget() != contentView()) {
                cell->setParent(contentView());
                connect(cell, &TableViewCell::tapped, this, [this, cell] { select(cell); });
            }
            // Recycling hid the cell, so it is shown again.
            cell->show();
            section.cells.append(cell);
        }
        m_sections.append(section);
    }
    layoutRows();
}

void TableView::layoutRows()
{
    const int width = this->width();
    // Row height is truncated to whole pixels: 43.5 lays out as 43.
    const int rowHeight = int(m_rowHeight);
    int y = 0;
    for (Section &section : m_sections) {
        if (m_style == Style::Grouped) {
            if (section.header)
                section.header->setGeometry(0, y, width, kGroupedSectionGap);
            // Grouped sections always take the gap, whether or not a header fills it.
            y += kGroupedSectionGap;
        } else if (section.header) {
            section.header->setGeometry(0, y, width, kPlainHeaderHeight);
            y += kPlainHeaderHeight;
        }
        // Frames are recomputed with each layout and answer rectForRow.
        section.frames.clear();
        for (TableViewCell *cell : std::as_const(section.cells)) {
            const QRect frame(0, y, width, rowHeight);
            cell->setGeometry(frame);
            section.frames.append(frame);
            y += rowHeight;
        }
    }
    // E.g. grouped, two sections of 3 rows at 44: 35 + 132 + 35 + 132 + 20 = 354 content height.
    if (m_style == Style::Grouped && !m_sections.isEmpty())
        y += kGroupedBottomGap;
    setContentSize(QSizeF(width, y));
}

void TableView::select(TableViewCell *cell)
{
    const std::optional<IndexPath> path = indexPathForCell(cell);
    if (!path)
        return;
    // The old row is unhighlighted only if it differs; tapping the selected row again still
    // reports didSelectRow.
    if (m_selected && !(*m_selected == *path)) {
        if (TableViewCell *previous = cellForRow(*m_selected))
            previous->setSelected(false);
    }
    cell->setSelected(true);
    m_selected = path;
    emit didSelectRow(*path);
}

void TableView::deselectRow(const IndexPath &path, bool animated)
{
    if (TableViewCell *cell = cellForRow(path))
        cell->setSelected(false, animated);
    // Forgets the selection only when it is this path.
    if (m_selected && *m_selected == path)
        m_selected.reset();
}

bool TableView::touchesShouldCancelInContentView(QWidget *) const
{
    // A drag may take the touch from any content view, cells included.
    return true;
}

void TableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    // Rows span the width, so they are laid out again after the scroll view handles the resize.
    layoutRows();
}

} // namespace ui

#include "moc_TableView.cpp"
