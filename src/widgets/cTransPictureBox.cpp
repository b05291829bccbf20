#include "widgets/cTransPictureBox.h"

#include <QMouseEvent>
#include <QPainter>

cTransPictureBox::cTransPictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void cTransPictureBox::SetPicture(const QPixmap& newPicture) {
    picture = newPicture;
    resize(picture.size() / picture.devicePixelRatio());
    update();
}

void cTransPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(0.35);
    painter.drawPixmap(rect(), picture);
}

void cTransPictureBox::SetClickable(bool clickable) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    setMouseTracking(clickable);
}

void cTransPictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void cTransPictureBox::mouseMoveEvent(QMouseEvent*) {
    emit MouseMove();
}
