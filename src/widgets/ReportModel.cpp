/*
 * A flat table model over rows of strings and a fixed list of columns. SetRows replaces all rows
 * in one model reset. data serves display text, alignment, an optional per-row text colour and
 * alternating grey and white backgrounds. sort reorders the rows in place between layout-change
 * signals.
 */
#include "widgets/ReportModel.h"

#include <algorithm>

namespace {

const QColor EvenRow(222, 222, 222);
const QColor OddRow(255, 255, 255);

} // namespace

ReportModel::ReportModel(std::vector<Column> reportColumns, QObject* parent)
    : QAbstractTableModel(parent), columns(std::move(reportColumns)) {}

void ReportModel::SetRows(std::vector<QStringList> newRows) {
    beginResetModel();
    rows = std::move(newRows);
    endResetModel();
}

int ReportModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    // isValid rules out negative positions, and the bounds checks rule out the rest.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const QStringList& row = rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // value gives an empty string when a row has fewer texts than there are columns.
        return row.value(index.column());
    case Qt::TextAlignmentRole:
        // Columns store only horizontal alignment; vertical centring is added here.
        return QVariant::fromValue(columns[static_cast<size_t>(index.column())].alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const QColor colour = rowColour ? rowColour(row) : QColor();
        // An invalid or absent colour returns an empty QVariant, so the view's default text colour
        // applies.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::BackgroundRole:
        // Stripes follow the row position, not the content: row 0 is grey and row 1 white, and
        // they stay so after a sort.
        return index.row() % 2 == 0 ? EvenRow : OddRow;
    default:
        return QVariant();
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return columns[static_cast<size_t>(section)].header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns[static_cast<size_t>(section)].alignment | Qt::AlignVCenter);
    return QVariant();
}

void ReportModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged();
    // stable_sort keeps rows with equal texts in their previous order, also when sorting
    // descending. Missing cells compare as empty strings, so they come first in ascending order.
    std::stable_sort(rows.begin(), rows.end(), [column, order](const QStringList& a, const QStringList& b) {
        // QString's < compares UTF-16 code units: exact and case-sensitive.
        return order == Qt::AscendingOrder ? a.value(column) < b.value(column) : b.value(column) < a.value(column);
    });
    emit layoutChanged();
}
