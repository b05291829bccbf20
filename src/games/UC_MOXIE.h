/*
 * Declares the spelling board, which pairs DictationGame rules with a picture card, a typing
 * field, a hint button, two confirmation options and a first-letter check box. The constructor
 * builds and wires every widget; the getters expose them and the rules read-only.
 */
#pragma once

#include "games/DictationGame.h"
#include "games/GameBoard.h"

#include <QTimer>

class NewWordPicCtl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class cTransPictureBox;

// The board of mode 6, "单词默写": a word's picture and meaning; the learner types its spelling.
class UC_MOXIE : public GameBoard {
    Q_OBJECT

public:
    // Delay before iconTimer hides the cross after a wrong spelling; the timer starts after the
    // failure sound.
    static constexpr int IconShownMs = 100;

    explicit UC_MOXIE(QWidget* parent = nullptr);

    void StartGame() override;
    void EndGame() override;
    bool GetNextWord() override;

    const DictationGame& Rules() const override { return rules; }
    NewWordPicCtl* PictureCard() const { return NewWordPicCtl1; }
    QLineEdit* TextField() const { return txtWord; }
    QLabel* Answer() const { return lblAnswer; }
    QLabel* FirstLetter() const { return lblFirstChar; }
    cTransPictureBox* AnswerButton() const { return btnAnswer; }
    // Index 0 gives the Enter option; any other index gives the automatic option.
    QRadioButton* CheckOption(int i) const { return i == 0 ? enterOption : automaticOption; }
    QCheckBox* FirstLetterBox() const { return CheckFirstChar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckSpelling();
    void PlaceIcon(cTransPictureBox* icon);
    void RevealAnswer();
    void ShowFirstLetter();
    void ClearTyping();

    DictationGame rules;
    NewWordPicCtl* NewWordPicCtl1;
    QLabel* lblAnswer;
    cTransPictureBox* btnAnswer;
    // The "提示" caption shown beside the hint button.
    QLabel* lblNext;
    QLabel* lblFirstChar;
    QLineEdit* txtWord;
    QRadioButton* enterOption;
    QRadioButton* automaticOption;
    QCheckBox* CheckFirstChar;
    // Single-shot timer that hides the icons after a wrong answer.
    QTimer iconTimer;
};
