#pragma once

#include <QPixmap>
#include <QWidget>

// A picture with see-through parts that can be moved, shown, hidden and brought to the front or
// sent behind its siblings. The pointer passes through it to what lies below, unless it is made
// clickable: then it raises Click and MouseMove.
class cTransPictureBox : public QWidget {
    Q_OBJECT

public:
    explicit cTransPictureBox(QWidget* parent = nullptr);
    // A clickable picture of the program's artwork at a place, with the hand pointer.
    static cTransPictureBox* Button(QWidget* parent, const QString& art, const QRect& place);

    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture; }
    void SetClickable(bool clickable);

    // A text the owner keeps with the picture.
    QString Tag;

signals:
    void Click();
    void MouseMove();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap picture;
};
