#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace ui {

class TableViewCell;

// A screen whose table is described once, section by section, rather than answered row by
// row: each section has a title and cells, each cell a configuration (run on the cell when
// the table is built) and a selection action (run when the row is tapped, after the row is
// deselected again). Sections are added from viewDidLoad. Main thread only.
class StaticTableViewController : public ViewController {
    Q_OBJECT
public:
    using CellConfiguration = std::function<void(TableViewCell *cell, const IndexPath &path)>;
    using CellSelection = std::function<void(TableViewCell *cell, const IndexPath &path)>;

    // One section being described.
    class Section {
    public:
        void setTitle(const QString &title) { m_title = title; }
        QString title() const { return m_title; }
        void addCell(CellConfiguration configure, CellSelection whenSelected = {});

    private:
        friend class StaticTableViewController;
        struct Cell {
            CellConfiguration configure;
            CellSelection whenSelected;
        };
        QString m_title;
        QList<Cell> m_cells;
    };

    explicit StaticTableViewController(TableView::Style style, QObject *parent = nullptr);

    TableView *tableView();
    // Describes a new section (its index is the number of sections before it) and shows it.
    void addSection(const std::function<void(Section &section, int index)> &describe);

protected:
    void loadView() override;

private:
    TableViewCell *makeCell(const IndexPath &path);
    void selectRow(const IndexPath &path);

    TableView::Style m_style;
    QPointer<TableView> m_table;
    QList<Section> m_sections;
};

} // namespace ui
