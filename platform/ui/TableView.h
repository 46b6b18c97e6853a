#pragma once

#include "platform/ui/ScrollView.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace ui {

class TableViewCell;

// A row's place in a table: its section and its row within the section.
struct IndexPath {
    int section = 0;
    int row = 0;

    friend bool operator==(const IndexPath &, const IndexPath &) = default;
};

// A vertical list of rows in sections, each section under an optional title. The plain style
// runs rows edge to edge under grey title bands; the grouped style sets each section apart on
// a grey ground. The table asks its data source for every row's cell at each reload and holds
// them all (the tables here are short); cells of an earlier reload wait in a pool by their
// reuse identifier. A tap on a row selects it and reports didSelectRow; a drag scrolls.
// Main thread only.
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };

    struct DataSource {
        std::function<int()> numberOfSections; // one section when unset
        std::function<int(int section)> numberOfRows;
        std::function<TableViewCell *(TableView *table, const IndexPath &path)> cellForRow;
        std::function<QString(int section)> titleForHeader; // no titles when unset
    };

    explicit TableView(Style style, QWidget *parent = nullptr);

    Style style() const { return m_style; }
    void setDataSource(DataSource dataSource);
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);

    void reloadData();
    // A pooled cell of that identifier, or null.
    TableViewCell *dequeueReusableCell(const QString &identifier);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;
    TableViewCell *cellForRow(const IndexPath &path) const;
    QList<TableViewCell *> visibleCells() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell *cell) const;
    // The row's frame in the content's coordinates.
    QRect rectForRow(const IndexPath &path) const;
    QLabel *headerView(int section) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void deselectRow(const IndexPath &path, bool animated);

signals:
    void didSelectRow(const IndexPath &path);

protected:
    // Every drag that starts on a row scrolls the table, also one that starts on a button.
    bool touchesShouldCancelInContentView(QWidget *view) const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section {
        QLabel *header = nullptr;
        QList<TableViewCell *> cells;
        QList<QRect> frames;
    };

    void layoutRows();
    void select(TableViewCell *cell);
    void recycle(TableViewCell *cell);

    Style m_style;
    DataSource m_dataSource;
    double m_rowHeight = 44;
    QList<Section> m_sections;
    QHash<QString, QList<TableViewCell *>> m_pool;
    std::optional<IndexPath> m_selected;
};

} // namespace ui
