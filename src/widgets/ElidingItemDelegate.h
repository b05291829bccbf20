#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Items no wider than their view shows them: a text too long for the view ends in "…" instead of
// being cut off or scrolled, and its tooltip holds it whole.
class ElidingItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ElidingItemDelegate(QAbstractItemView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QAbstractItemView* view;
};
