/*
 * A view delegate that caps each item's size hint at the viewport width. It elides item text with
 * the program's ElidedText before the style draws it, and shows the full text as a tooltip only
 * when the text is cut.
 */
#include "widgets/ElidingItemDelegate.h"

#include "widgets/TextLabel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

ElidingItemDelegate::ElidingItemDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view(view) {}

QSize ElidingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    hint.setWidth(std::min(hint.width(), view->viewport()->width()));
    return hint;
}

// Elided as the program's labels are, rather than by the style, which may leave a space before "…".
void ElidingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle* style = view->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The room is the style's text rectangle less the focus-frame margin plus one pixel on each
    // side.
    const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view).width() - 2 * margin;
    item.text = ElidedText(item.fontMetrics, item.text, room);
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
}

bool ElidingItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* itemView,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The base class's uncapped hint is measured, not this class's capped one, to tell whether the
    // text is cut.
    const bool cut = QStyledItemDelegate::sizeHint(option, index).width() > option.rect.width();
    if (event->type() != QEvent::ToolTip || !cut)
        return QStyledItemDelegate::helpEvent(event, itemView, option, index);
    // Tied to the item's rect, so the tooltip closes once the pointer leaves the item.
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), itemView->viewport(),
                       option.rect);
    return true;
}
