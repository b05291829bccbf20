#pragma once

#include "games/ChoiceGame.h"
#include "games/GameBoard.h"

#include <QTimer>

#include <array>

class EnTextCtl;
class QLabel;
class NewWordPicCtl;

// The board of modes 0, "单词认认看", and 3, "单词听听看": a word given as text (or, listening, by
// sound only) above four pictures; the learner clicks its picture.
class UC_RRK : public GameBoard {
    Q_OBJECT

public:
    static constexpr int IconShownMs = 1500;

    explicit UC_RRK(QWidget* parent = nullptr);
    ~UC_RRK() override;

    // 3 is the listening variant; any other mode shows the text.
    void SetTestMode(qint16 iMode);
    void StartGame() override;
    void EndGame() override;
    bool GetNextWord() override;

    EnTextCtl* TextCard() const { return EnText; }
    // Says why a listening board has nothing to play.
    QLabel* NoRecordingNote() const { return lblNoRecording; }
    NewWordPicCtl* Picture(int i) const { return img2Word.at(i); }
    const ChoiceGame& Rules() const override { return rules; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PlaceTextCard();
    void Pick(int i);
    void PickWrong(int i, quint32 round);
    void PickRight(int i);
    void HoverPicture(int i);

    ChoiceGame rules;
    EnTextCtl* EnText;
    QLabel* lblNoRecording;
    std::array<NewWordPicCtl*, ChoiceGame::ChoiceCount> img2Word{};
    QTimer iconTimer;
    int frameTag = -1;
};
