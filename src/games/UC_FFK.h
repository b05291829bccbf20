#pragma once

#include "games/GameBoard.h"
#include "games/MatchGame.h"

#include <QTimer>

#include <vector>

class NewWordPicCtl;
class cTransPictureBox;

// The board of mode 2, "单词翻翻看": every word twice, as picture and as spelling, face up in a
// grid of four columns; two cards of the same word leave the board.
class UC_FFK : public GameBoard {
    Q_OBJECT

public:
    static constexpr QSize MatchBoardSize{1000, 647};
    static constexpr int DealTickMs = 100;
    static constexpr int IconShownMs = 800;

    explicit UC_FFK(QWidget* parent = nullptr);

    void StartGame() override;
    void EndGame() override;
    // The cards come from the deal, not from a draw: there is no next word to present.
    bool GetNextWord() override { return false; }
    // Builds the cards of a deal; they wait to be revealed by the deal timer.
    void Deal();

    const MatchGame& Rules() const override { return rules; }
    int CardCount() const { return static_cast<int>(cards.size()); }
    NewWordPicCtl* Card(int i) const { return cards.at(static_cast<size_t>(i)); }
    // A place in board units (1000 across, 640 down) in pixels.
    static QPoint UnitsToPixels(double x, double y);
    static QRect SlotRect(int slot);
    bool IsDealing() const { return dealTimer.isActive(); }

private:
    void RemoveCards();
    void RevealNext();
    void CloseUp();
    void Choose(int i);
    void Hover(int i);
    void FrameCard(cTransPictureBox* frame, int i);

    MatchGame rules;
    std::vector<NewWordPicCtl*> cards;
    cTransPictureBox* borderSel;
    QTimer dealTimer;
    QTimer iconTimer;
    int lastHovered = -1;
};
