#pragma once

#include <QLabel>
#include <QStyle>

// Where a label draws its text, in its parent's coordinates, before the label clips it: a text that
// runs past its label then shows as an overlap.
inline QRect DrawnTextRect(const QLabel* label) {
    const QFontMetrics metrics = label->fontMetrics();
    const QSize size(metrics.horizontalAdvance(label->text()), metrics.height());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, label->geometry());
}
