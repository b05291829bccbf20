/*
 * Helpers for the screens' labels: making transparent styled labels, measuring and eliding text,
 * and shrinking a font until a label fits.
 */
#include "widgets/TextLabel.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <QtMath>

QLabel* MakeTextLabel(QWidget* parent, const QString& text, const QString& family, qreal points,
                      const QString& colour) {
    auto* label = new QLabel(text, parent);
    QFont font(family);
    font.setPointSizeF(points);
    label->setFont(font);
    SetTextColour(label, colour);
    return label;
}

void SetTextColour(QLabel* label, const QString& colour) {
    // Replaces the label's whole style sheet, so any earlier style on it is dropped.
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour));
}

int TextWidth(const QLabel* label, const QString& text) {
    // Rounded up, as eliding measures: a text exactly this wide is shown whole.
    return qCeil(QFontMetricsF(label->font()).horizontalAdvance(text));
}

QString ElidedText(const QFontMetrics& metrics, const QString& text, int width) {
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    // "Wilhelmina…" rather than "Wilhelmina …": a cut after a space looks like a separate mark.
    const QString ellipsis = QStringLiteral("…");
    // The trim runs only when the text was actually cut, so a text that fits is returned unchanged
    // even if it ends in "…" itself.
    return shown != text && shown.endsWith(ellipsis) ? shown.chopped(1).trimmed() + ellipsis : shown;
}

void SetElidedText(QLabel* label, const QString& text, int width) {
    const QString shown = ElidedText(label->fontMetrics(), text, width);
    label->setText(shown);
    // The tooltip is cleared when the whole text fits, so a label that was cut earlier and then
    // shown whole keeps no stale tooltip.
    label->setToolTip(shown == text ? QString() : text);
}

qreal ShrinkToFit(QLabel* label, qreal points, qreal maxWidth, qreal maxHeight, qreal smallest) {
    QFont font = label->font();
    for (;;) {
        font.setPointSizeF(points);
        label->setFont(font);
        label->adjustSize();
        const bool fits = label->width() <= maxWidth && label->height() <= maxHeight;
        // The loop stops at smallest even if the label still does not fit; when starting at or
        // below smallest, it sizes once and returns the given points.
        if (fits || points <= smallest)
            return points;
        // e.g. 15 points with smallest 10 tries 15, 13, 11 and then 10, as 9 is raised to the
        // floor.
        points = std::max(smallest, points - 2);
    }
}
