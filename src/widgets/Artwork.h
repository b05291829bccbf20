#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The program's own pictures (SVG resources), rendered at the size a screen asks for.
namespace Artwork {

QPixmap Render(const QString& name, const QSize& size);
// A 48 × 48 pointer picture of a chunky arrow pointing left or right.
QPixmap ArrowPointer(bool left);
// The 82 × 52 frame that marks the small card of the current word.
QPixmap CardFrame();

} // namespace Artwork
