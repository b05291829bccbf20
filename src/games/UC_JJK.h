#pragma once

#include "games/FillInGame.h"
#include "games/GameBoard.h"

#include <QTimer>

#include <array>
#include <vector>

class NewWordPicCtl;
class QLabel;

// The board of mode 4, "字母填填看": a word's picture and its spelling with one to three blanks;
// the learner picks, or types, the letter of the flashing blank among four.
class UC_JJK : public GameBoard {
    Q_OBJECT

public:
    static constexpr int FlashMs = 500;
    static constexpr int WrongPauseMs = 1000;
    static constexpr int FilledPauseMs = 100;
    static constexpr double ChoicePoints = 48;
    static constexpr double HoverPoints = 52;

    explicit UC_JJK(QWidget* parent = nullptr);

    void StartGame() override;
    void EndGame() override;
    bool GetNextWord() override;
    // Offers choices for the first blank; false when the word has none left.
    bool SetTestChar();
    // A typed character selects the choice showing exactly that letter, while choices are open.
    void UserControlKeyPress(QChar key);

    const FillInGame& Rules() const override { return rules; }
    NewWordPicCtl* PictureCard() const { return NewWordPicCtl1; }
    int LetterCount() const { return static_cast<int>(letters.size()); }
    QLabel* WordLetter(int p) const { return letters.at(static_cast<size_t>(p)); }
    QLabel* Choice(int i) const { return lblSelChar.at(static_cast<size_t>(i)); }
    bool ChoicesOpen() const { return choicesOpen; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseChoices();
    void BuildWord();
    void RemoveLetters();
    void Pick(int i);
    void PickWrong(int i);
    void PickRight();
    void HoverChoice(int hovered);

    FillInGame rules;
    NewWordPicCtl* NewWordPicCtl1;
    QLabel* lblWordChar;
    std::vector<QLabel*> letters;
    std::array<QLabel*, FillInGame::ChoiceCount> lblSelChar{};
    QTimer flashTimer;
    bool choicesOpen = false;
};
