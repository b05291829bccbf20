#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <functional>
#include <vector>

// The rows of a report-style list: texts per column, a text colour per row, and the grey and white
// stripes, through the model's roles.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString header;
        int width;
        Qt::Alignment alignment;
    };
    // The text colour of a row from its texts; an invalid colour keeps the default.
    using RowColour = std::function<QColor(const QStringList& row)>;

    explicit ReportModel(std::vector<Column> columns, QObject* parent = nullptr);

    void SetRowColour(RowColour colour) { rowColour = std::move(colour); }
    void SetRows(std::vector<QStringList> rows);
    const std::vector<QStringList>& Rows() const { return rows; }
    const std::vector<Column>& Columns() const { return columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // By the column's texts, compared code unit by code unit.
    void sort(int column, Qt::SortOrder order) override;

private:
    std::vector<Column> columns;
    std::vector<QStringList> rows;
    RowColour rowColour;
};
