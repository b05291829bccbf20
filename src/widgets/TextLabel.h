#pragma once

#include <QString>

class QLabel;
class QWidget;

// A transparent label in one of the screens' named fonts and colours.
QLabel* MakeTextLabel(QWidget* parent, const QString& text, const QString& family, qreal points,
                      const QString& colour);
void SetTextColour(QLabel* label, const QString& colour);

// The width of text in the label's font.
int TextWidth(const QLabel* label, const QString& text);
// Shows as much of text as fits in width, ending in "…" when cut; the tooltip then has it whole.
void SetElidedText(QLabel* label, const QString& text, int width);
