#pragma once

#include <QString>

class QLabel;
class QWidget;

// A transparent label in one of the screens' named fonts and colours.
QLabel* MakeTextLabel(QWidget* parent, const QString& text, const QString& family, qreal points,
                      const QString& colour);
void SetTextColour(QLabel* label, const QString& colour);
