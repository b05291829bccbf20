#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The program's own pictures (SVG resources), rendered at the size a screen asks for.
namespace Artwork {

QPixmap Render(const QString& name, const QSize& size);

} // namespace Artwork
