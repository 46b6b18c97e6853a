/*
 * Builds its table from closures kept per section and cell. loadView creates the TableView at the
 * device's bounds and installs a data source whose callbacks read m_sections at each call, so
 * every reloadData runs each cell's configuration again on a fresh cell. addSection goes through
 * tableView() and reloads the whole table. A tap reaches selectRow, which deselects with animation
 * before running the cell's action.
 */
#include "platform/ui/StaticTableViewController.h"

#include "platform/ui/Device.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

void StaticTableViewController::Section::addCell(
    CellConfiguration configure, CellSelection whenSelected)
{
    m_cells.append({std::move(configure), std::move(whenSelected)});
}

StaticTableViewController::StaticTableViewController(TableView::Style style, QObject *parent)
    : ViewController(parent)
    , m_style(style)
{
}

void StaticTableViewController::loadView()
{
    auto *table = new TableView(m_style);
    const core::Size bounds = Device::current().bounds;
    table->resize(int(bounds.width), int(bounds.height));
    // The lambdas read m_sections at call time; value() gives an empty section for an out-of-range
    // index.
    table->setDataSource({
        [this] { return int(m_sections.size()); },
        [this](int section) { return int(m_sections.value(section).m_cells.size()); },
        [this](TableView *, const IndexPath &path) { return makeCell(path); },
        [this](int section) { return m_sections.value(section).title(); },
    });
    connect(table, &TableView::didSelectRow, this, &StaticTableViewController::selectRow);
    m_table = table;
    setView(table);
}

TableView *StaticTableViewController::tableView()
{
    view();
    return m_table;
}

void StaticTableViewController::addSection(
    const std::function<void(Section &section, int index)> &describe)
{
    Section section;
    describe(section, int(m_sections.size()));
    // Stored before reloading so the reload sees the new section; each add rebuilds every row.
    m_sections.append(section);
    tableView()->reloadData();
}

TableViewCell *StaticTableViewController::makeCell(const IndexPath &path)
{
    // A fresh cell per row; the configuration decides what it shows.
    auto *cell = new TableViewCell;
    // Unchecked indexing: the paths come from the counts this data source reported.
    const Section::Cell &described = m_sections[path.section].m_cells[path.row];
    if (described.configure)
        described.configure(cell, path);
    return cell;
}

void StaticTableViewController::selectRow(const IndexPath &path)
{
    // Deselects first, so the action runs with the row no longer highlighted.
    m_table->deselectRow(path, true);
    // A copy: the action may describe the table anew.
    const CellSelection action
        = m_sections.value(path.section).m_cells.value(path.row).whenSelected;
    if (action)
        action(m_table->cellForRow(path), path);
}

} // namespace ui

#include "moc_StaticTableViewController.cpp"
