#pragma once

class QWidget;

// Clickable elements show the system's hand pointer while the pointer is over them.
void SetHandCursor(QWidget* widget);
