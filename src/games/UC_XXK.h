#pragma once

#include "games/ChoiceGame.h"
#include "games/GameBoard.h"

#include <array>

class EnTextCtl;
class NewWordPicCtl;

// The board of mode 1, "单词选选看": a word's picture and four spellings; the learner clicks the
// spelling that names the picture.
class UC_XXK : public GameBoard {
    Q_OBJECT

public:
    static constexpr int WrongPauseMs = 1000;

    explicit UC_XXK(QWidget* parent = nullptr);

    void StartGame() override;
    void EndGame() override;
    bool GetNextWord() override;

    NewWordPicCtl* PictureCard() const { return myPicWord; }
    EnTextCtl* TextCard(int i) const { return EnText.at(i); }
    const ChoiceGame& Rules() const override { return rules; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Choose(int i);
    void AnswerWrong(int i);
    void HoverCard(int i);

    ChoiceGame rules;
    NewWordPicCtl* myPicWord;
    std::array<EnTextCtl*, ChoiceGame::ChoiceCount> EnText{};
    std::array<QPoint, ChoiceGame::ChoiceCount> homes{};
    int frameTag = -2;
};
