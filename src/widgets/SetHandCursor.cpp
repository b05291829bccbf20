/*
 * Gives a widget the pointing-hand cursor; a null widget is ignored.
 */
#include "widgets/SetHandCursor.h"

#include <QWidget>

void SetHandCursor(QWidget* widget) {
    if (widget)
        widget->setCursor(Qt::PointingHandCursor);
}
