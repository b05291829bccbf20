/*
 * Declares the arranging board: ArrangeGame rules, a hidden sample letter whose size sets the
 * cells, a speaker button, a hint button, instructions, and one label per letter of the asked
 * word. The drag state records which letter took the press and where it was grabbed.
 */
#pragma once

#include "games/ArrangeGame.h"
#include "games/GameBoard.h"

#include <vector>

class QLabel;
class cTransPictureBox;

// The board of mode 5, "单词排排看": the letters of a word fly to random places, and the learner
// drags them into one row in the right order.
class UC_PPK2 : public GameBoard {
    Q_OBJECT

public:
    // Pause between the steps of a letter's flight to its cell.
    static constexpr int FlightPauseMs = 15;
    // Point size of a letter; SpacePoints is used for the underscore that stands for a space.
    static constexpr double LetterPoints = 60;
    static constexpr double SpacePoints = 40;

    explicit UC_PPK2(QWidget* parent = nullptr);

    // Sets the grid, resets the drag state and starts the rules on the current unit; StartGame
    // calls it first.
    void InitGameStatus();
    void StartGame() override;
    void EndGame() override;
    bool GetNextWord() override;
    // True when the letters' rectangles form a complete row, as ArrangeGame judges them.
    bool IsComplete() const;
    bool IsCorrectWord() const;

    const ArrangeGame& Rules() const override { return rules; }
    int LetterCount() const { return static_cast<int>(letters.size()); }
    QLabel* Letter(int i) const { return letters.at(static_cast<size_t>(i)); }
    cTransPictureBox* Speaker() const { return cmdTip; }
    cTransPictureBox* HintButton() const { return btnNext; }
    QLabel* Instructions() const { return instructions; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutWord();
    QLabel* MakeLetter(const QString& text);
    void FlyLetter(QLabel* letter, const QPoint& target);
    void RemoveLetters();
    void Drag(QLabel* letter, const QPoint& within);
    void Drop(int index);
    void WordArranged();
    void ShowHint();
    void ShowTip();
    std::vector<QRect> Places() const;

    ArrangeGame rules;
    QLabel* picChar;
    cTransPictureBox* cmdTip;
    cTransPictureBox* btnNext;
    QLabel* lblNext;
    QLabel* instructions;
    std::vector<QLabel*> letters;
    // True from a press on a letter until its drop.
    bool dragging = false;
    // Index in letters of the pressed letter; -1 after a drop.
    int draggedLetter = 0;
    // Where the pressed letter was grabbed, in its own coordinates.
    QPoint grabOffset;
};
