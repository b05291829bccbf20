#include "screens/Artwork.h"

#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library; they must be registered before first use.
static void InitResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(pellimor);
        return true;
    }();
    Q_UNUSED(done);
}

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
