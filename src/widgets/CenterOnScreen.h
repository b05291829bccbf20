#pragma once

class QWidget;

// Places a top-level window in the middle of the screen it is on.
void CenterOnScreen(QWidget& window);
// Spreads a borderless "maximised" window over the work area of its screen, also where no
// window manager maximises it.
void FillWorkArea(QWidget& window);
