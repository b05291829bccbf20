/*
 * Declares a tile widget that holds one face picture, set through SetNewPic and read back by value
 * through Face. It overrides painting, resizing, mouse release and mouse move, and declares the
 * Click and MouseMove signals.
 */
#pragma once

#include <QPixmap>
#include <QWidget>

// A menu tile: a picture stretched over a rounded surface.
class ShapeCtl : public QWidget {
    Q_OBJECT

public:
    explicit ShapeCtl(QWidget* parent = nullptr);

    void SetNewPic(const QPixmap& new_pic);
    QPixmap Face() const { return face; }

signals:
    void Click();
    void MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap face;
};
