#pragma once

class QWidget;

// Clips a widget to a rounded rectangle whose corners are quarter ellipses of the given width
// and height (the window-region convention of the screens); call again after every resize.
void ClipToRoundedRect(QWidget& widget, int ellipse);
