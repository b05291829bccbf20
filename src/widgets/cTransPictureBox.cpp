/*
 * A picture widget that starts transparent to the mouse and paints its pixmap stretched over its
 * rect, dimmed when disabled. SetClickable switches mouse transparency and tracking together.
 * Button builds a clickable one from the artwork at a given place.
 */
#include "widgets/cTransPictureBox.h"

#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"

#include <QMouseEvent>
#include <QPainter>

cTransPictureBox::cTransPictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

cTransPictureBox* cTransPictureBox::Button(QWidget* parent, const QString& art, const QRect& place) {
    auto* button = new cTransPictureBox(parent);
    button->SetPicture(Artwork::Render(art, place.size()));
    button->move(place.topLeft());
    button->SetClickable(true);
    SetHandCursor(button);
    return button;
}

void cTransPictureBox::SetPicture(const QPixmap& newPicture) {
    picture = newPicture;
    // The size is divided by the device pixel ratio, so a high-DPI pixmap takes its logical size;
    // e.g. 96 pixels at ratio 2 make a 48-pixel widget.
    resize(picture.size() / picture.devicePixelRatio());
    update();
}

void cTransPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A disabled picture is drawn at 35% opacity.
    if (!isEnabled())
        painter.setOpacity(0.35);
    painter.drawPixmap(rect(), picture);
}

void cTransPictureBox::SetClickable(bool clickable) {
    // Tracking lets MouseMove fire without a button held; a picture that is not clickable lets the
    // mouse pass through.
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    setMouseTracking(clickable);
}

void cTransPictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // A release after dragging off the picture raises nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void cTransPictureBox::mouseMoveEvent(QMouseEvent*) {
    emit MouseMove();
}
