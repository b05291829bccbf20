#include "widgets/TextLabel.h"

#include <QLabel>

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
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour));
}
