#pragma once

#include <QString>

class QFontMetrics;
class QLabel;
class QWidget;

// A transparent label in one of the screens' named fonts and colours.
QLabel* MakeTextLabel(QWidget* parent, const QString& text, const QString& family, qreal points,
                      const QString& colour);
void SetTextColour(QLabel* label, const QString& colour);
// Sizes the label to its text in the given points, then 2 points smaller at a time while it is
// wider or higher than the limits, never below smallest; returns the points it ends at.
qreal ShrinkToFit(QLabel* label, qreal points, qreal maxWidth, qreal maxHeight, qreal smallest);

// The width of text in the label's font.
int TextWidth(const QLabel* label, const QString& text);
// As much of text as fits in width, ending in "…" when cut.
QString ElidedText(const QFontMetrics& metrics, const QString& text, int width);
// Shows as much of text as fits in width, ending in "…" when cut; the tooltip then has it whole.
void SetElidedText(QLabel* label, const QString& text, int width);
