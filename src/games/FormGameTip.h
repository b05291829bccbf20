#pragma once

#include "games/GameScore.h"

#include <QDialog>

#include <array>

class QLabel;
class cTransPictureBox;

// The result window of a finished game: the counts, the ratio, the coins, and the choice of 重做,
// 下一关 or 返回主屏幕.
class FormGameTip : public QDialog {
    Q_OBJECT

public:
    enum Choice : qint16 { Return = 0, Redo = 1, Next = 2 };

    explicit FormGameTip(QWidget* parent = nullptr);

    // Scores the game just played in the current mode on the current unit and shows it; skipped
    // words were never asked.
    void ShowResult(qint32 skipped);

    qint16 userSelect = Return;

    const GameScore& Score() const { return score; }
    QLabel* CorrectLabel() const { return lblCorrectNum; }
    QLabel* WrongLabel() const { return lblWrongNum; }
    QLabel* UntestedLabel() const { return lblUntestedNum; }
    QLabel* RatioLabel() const { return lblCorrectRatio; }
    QLabel* CoinsLabel() const { return lblScore; }
    cTransPictureBox* ChoiceButton(Choice choice) const { return buttons.at(choice); }
    QLabel* ChoiceLabel(Choice choice) const { return labels.at(choice); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddChoice(Choice choice, const QString& art, const QPoint& button, const QString& text, const QPoint& label);
    void Choose(Choice choice);
    void Highlight(int choice);

    GameScore score;
    QLabel* lblCorrectNum;
    QLabel* lblWrongNum;
    QLabel* lblUntestedNum;
    QLabel* lblCorrectRatio;
    QLabel* lblScore;
    std::array<cTransPictureBox*, 3> buttons{};
    std::array<QLabel*, 3> labels{};
};
