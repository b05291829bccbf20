#pragma once

#include <QPixmap>
#include <QWidget>

// A picture with see-through parts that can be moved, shown, hidden and brought to the front;
// the pointer passes through it to what lies below.
class cTransPictureBox : public QWidget {
    Q_OBJECT

public:
    explicit cTransPictureBox(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture;
};
