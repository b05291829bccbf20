/*
 * Wraps a ReportModel in a single-row-selection, read-only tree view, sizing each column from the
 * model's column widths and keeping one sort state per column in states. A header click goes
 * through SortByColumn, which flips that column between ascending and descending, clears the rest
 * and asks the model to sort. Header and row clicks both emit Touched, and drawRow paints grey
 * cell borders over each standard row.
 */
#include "widgets/ucListView.h"

#include "widgets/ReportModel.h"

#include <QHeaderView>
#include <QPainter>

ucListView::ucListView(ReportModel* model, QWidget* parent)
    : QTreeView(parent), report(model), states(static_cast<size_t>(model->columnCount()), 0) {
    // Making the view the model's Qt parent deletes the model with the view, so report stays valid
    // for the view's whole life.
    model->setParent(this);
    setModel(model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    // Columns() is indexed by the same column numbers, so it must hold at least columnCount()
    // entries.
    for (int c = 0; c < model->columnCount(); ++c)
        setColumnWidth(c, model->Columns()[static_cast<size_t>(c)].width);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        SortByColumn(column);
        emit Touched();
    });
    connect(this, &QTreeView::clicked, this, &ucListView::Touched);
}

void ucListView::ResetSort() {
    std::fill(states.begin(), states.end(), 0);
    header()->setSortIndicatorShown(false);
}

void ucListView::SortByColumn(int column) {
    // With zero or one row, the states and the header indicator are left as they were.
    if (report->rowCount() <= 1 || column < 0 || column >= static_cast<int>(states.size()))
        return;
    // A column at 1 turns to -1 and a column at 0 or -1 turns to 1, so clicks on one column
    // alternate: ascending, descending, ascending.
    const int state = states[static_cast<size_t>(column)] == 1 ? -1 : 1;
    std::fill(states.begin(), states.end(), 0);
    states[static_cast<size_t>(column)] = state;
    const Qt::SortOrder order = state == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
    header()->setSortIndicator(column, order);
    header()->setSortIndicatorShown(true);
    report->sort(column, order);
}

void ucListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    // Grid lines between the cells.
    painter->save();
    painter->setPen(QColor(192, 192, 192));
    int x = option.rect.left();
    // x adds up the column widths from the row's left edge, and each line sits one pixel inside
    // its column's right edge: widths 100 and 50 from left 0 give lines at 99 and 149.
    for (int c = 0; c < report->columnCount(); ++c) {
        x += columnWidth(c);
        painter->drawLine(x - 1, option.rect.top(), x - 1, option.rect.bottom());
    }
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
