#include "widgets/cTransPictureBox.h"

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
    painter.drawPixmap(rect(), picture);
}
