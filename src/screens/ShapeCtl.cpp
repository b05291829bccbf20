/*
 * A widget that paints its picture stretched over a tile-blue fill and clipped to rounded corners.
 * It emits Click on a left-button release inside itself, and MouseMove on every movement.
 */
#include "screens/ShapeCtl.h"

#include "core/Look.h"
#include "widgets/RoundedClip.h"

#include <QMouseEvent>
#include <QPainter>

ShapeCtl::ShapeCtl(QWidget* parent) : QWidget(parent) {
    // With tracking on, MouseMove is emitted even when no button is held.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

void ShapeCtl::SetNewPic(const QPixmap& new_pic) {
    face = new_pic;
    update();
}

void ShapeCtl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Palette::TileBlue()));
    if (!face.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), face);
    }
}

void ShapeCtl::resizeEvent(QResizeEvent*) {
    // The corner radius is one twentieth of the width, so a 200-pixel widget gets 10. The clip is
    // redone on every resize.
    ClipToRoundedRect(*this, qRound(width() / 20.0));
}

void ShapeCtl::mouseReleaseEvent(QMouseEvent* event) {
    // A release after dragging off the widget gives no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void ShapeCtl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}
