/*
 * Positions top-level windows within their screen's available geometry, the area left free of
 * taskbars and docks.
 */
#include "widgets/CenterOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CenterOnScreen(QWidget& window) {
    // Falls back to the primary screen; with no screen at all, the window stays where it is.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame size is used so that the title bar and borders are centred as well.
    const QSize size = window.frameGeometry().size();
    window.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void FillWorkArea(QWidget& window) {
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
}
