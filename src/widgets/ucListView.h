#pragma once

#include <QTreeView>

#include <vector>

class ReportModel;

// The report-style list view: columns with headers, widths and alignment, grid lines, whole rows
// selected, and sorting by a header click that toggles the clicked column and resets the others.
class ucListView : public QTreeView {
    Q_OBJECT

public:
    explicit ucListView(ReportModel* model, QWidget* parent = nullptr);

    ReportModel* Model() const { return report; }
    // 0 unsorted, 1 ascending, -1 descending.
    int SortState(int column) const { return states.at(static_cast<size_t>(column)); }
    void ResetSort();
    // A header click: sorts when there is more than one row.
    void SortByColumn(int column);

signals:
    // A header or a row was clicked, or a cell painted: the owner moves the focus away.
    void Touched();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ReportModel* report;
    std::vector<int> states;
};
