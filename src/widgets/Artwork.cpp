/*
 * Renders the program's pictures: named SVG resources scaled to a requested size, plus an arrow
 * and a card frame drawn in code.
 */
#include "widgets/Artwork.h"

#include "core/Resources.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Artwork {

QPixmap Render(const QString& name, const QSize& size) {
    // Resources are registered before the lookup. An unknown or invalid name returns a transparent
    // pixmap of the requested size.
    InitResources();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/art/") + name + QStringLiteral(".svg"));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        // The SVG is stretched over the whole pixmap.
        renderer.render(&painter);
    }
    return pixmap;
}

QPixmap ArrowPointer(bool left) {
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pointing right, then mirrored for the left arrow.
    const QPolygonF arrow({{4, 17}, {24, 17}, {24, 6}, {44, 24}, {24, 42}, {24, 31}, {4, 31}});
    if (left) {
        // Translating by the width, then scaling x by -1, maps x to 48 - x, so the arrow's tip at
        // 44 lands at 4 in the same square.
        painter.translate(48, 0);
        painter.scale(-1, 1);
    }
    painter.setPen(QPen(QColor(0x3D, 0x3A, 0x5C), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xFF, 0xD2, 0x3F));
    painter.drawPolygon(arrow);
    return pixmap;
}

QPixmap CardFrame() {
    QPixmap pixmap(82, 52);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xF5, 0xA6, 0x23), 3));
    // The frame is inset by half the 3-pixel pen, so the stroke stays inside the 82 by 52 pixmap.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 79, 49), 5, 5);
    return pixmap;
}

} // namespace Artwork
