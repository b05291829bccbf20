/*
 * Renders a named SVG from the ":/art/" resources into a transparent pixmap of the requested size.
 * A missing or invalid picture leaves the pixmap transparent.
 */
#include "screens/Artwork.h"

#include "core/Resources.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Artwork {

QPixmap Render(const QString& name, const QSize& size) {
    InitResources();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/art/") + name + QStringLiteral(".svg"));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

} // namespace Artwork
