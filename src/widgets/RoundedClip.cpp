#include "widgets/RoundedClip.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

void ClipToRoundedRect(QWidget& widget, int ellipse) {
    QPainterPath path;
    const qreal radius = ellipse / 2.0;
    path.addRoundedRect(QRectF(widget.rect()), radius, radius);
    widget.setMask(QRegion(path.toFillPolygon().toPolygon()));
}
