#include "widgets/RoundedClip.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

#include <map>
#include <tuple>

void ClipToRoundedRect(QWidget& widget, int ellipse) {
    // Many widgets share a size (the cards of a wall or a deal): each outline is made once.
    static std::map<std::tuple<int, int, int>, QRegion> outlines;
    const std::tuple<int, int, int> key(widget.width(), widget.height(), ellipse);
    auto found = outlines.find(key);
    if (found == outlines.end()) {
        QPainterPath path;
        const qreal radius = ellipse / 2.0;
        path.addRoundedRect(QRectF(widget.rect()), radius, radius);
        found = outlines.emplace(key, QRegion(path.toFillPolygon().toPolygon())).first;
    }
    widget.setMask(found->second);
}
