/*
 * Runs the picture-to-text board: one picture of the asked word on the left and up to four English
 * text cards on the right. GetNextWord draws a word and returns each card to its home place with
 * its choice. A click on a card goes to Choose, which hands a right card to LandRightAnswer and a
 * wrong one to AnswerWrong. A hover frames the card under the mouse, and frameTag tracks the
 * framed card, or -2 once the frame has been hidden.
 */
#include "games/UC_XXK.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "games/EnTextCtl.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ModuleDB2.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/cTransPictureBox.h"

#include <QElapsedTimer>
#include <QLabel>

namespace {

// Tops of the four text cards, all at left 584; the index is the choice index.
const int TextCardTops[] = {96, 208, 328, 448};
constexpr int TextCardLeft = 584;

} // namespace

UC_XXK::UC_XXK(QWidget* parent)
    : GameBoard(QStringLiteral("game_board_choose"), Palette::DarkRed(), parent),
      myPicWord(new NewWordPicCtl(this)) {
    myPicWord->setGeometry(32, 208, 320, 200);
    for (int i = 0; i < ChoiceGame::ChoiceCount; ++i) {
        auto* card = new EnTextCtl(this);
        card->move(TextCardLeft, TextCardTops[i]);
        // Each card's starting place is kept so every new word can put the card back there.
        homes[i] = card->pos();
        connect(card, &EnTextCtl::Click, this, [this, i] { Choose(i); });
        connect(card, &EnTextCtl::MouseMove, this, [this, i] { HoverCard(i); });
        EnText[i] = card;
    }
    // The frame is 4 pixels larger than a card, 2 on each side, matching the (2, 2) offset in
    // HoverCard.
    picBorder->SetPicture(Artwork::Render(QStringLiteral("game_frame_text"), EnText[0]->size() + QSize(4, 4)));
}

void UC_XXK::StartGame() {
    // The game sets test mode 1 before it starts the rules.
    ModuleDB2::CurrTestMode = 1;
    setEnabled(true);
    HideIcons();
    if (ModuleDB2::CurrUnit)
        rules.Start(*ModuleDB2::CurrUnit);
    FirstWordOrEnd(rules);
}

void UC_XXK::EndGame() {
    rules.Stop();
    HideIcons();
    setEnabled(true);
}

bool UC_XXK::GetNextWord() {
    iconWrongAnswer->hide();
    if (!rules.DrawWord())
        return false;
    myPicWord->SetPicWord(rules.Asked(), false, true);
    for (int i = 0; i < ChoiceGame::ChoiceCount; ++i) {
        CWord* choice = rules.Choice(i);
        EnText[i]->setVisible(choice != nullptr);
        if (!choice)
            continue;
        // Each card is hidden, moved home and given its word before it shows again.
        EnText[i]->hide();
        EnText[i]->move(homes[i]);
        EnText[i]->SetMyWord(choice);
        EnText[i]->show();
    }
    lblNUM->setText(rules.Progress());
    lblNUM->adjustSize();
    return true;
}

void UC_XXK::Choose(int i) {
    if (!rules.Asked())
        return;
    if (rules.IsRight(i))
        LandRightAnswer(EnText[i], myPicWord, rules);
    else
        AnswerWrong(i);
}

void UC_XXK::AnswerWrong(int i) {
    const quint32 round = rules.Round();
    rules.HoldWrong();
    QElapsedTimer shown;
    shown.start();
    ShowIcon(false, EnText[i]);
    ClassPlaySound::Instance().FailedSound();
    // The pause covers WrongPauseMs in all, counting the time the icon and the sound took: if they
    // took 300 ms, the wait is 700 ms; if they took longer, there is no wait.
    const qint64 left = WrongPauseMs - shown.elapsed();
    if (left > 0)
        ModuleAPI::ThePlatform().Wait(static_cast<int>(left));
    // If the round changed during the pause, the cross is left and nothing is recorded.
    if (rules.Round() != round)
        return;
    HideIcons();
    rules.RecordHeld();
}

void UC_XXK::HoverCard(int i) {
    SetHandCursor(EnText[i]);
    // The cursor is set on every move, while the frame and the sound follow only a change of card.
    if (frameTag == i)
        return;
    picBorder->hide();
    picBorder->move(EnText[i]->pos() - QPoint(2, 2));
    frameTag = i;
    picBorder->show();
    // The frame goes under the card so the card is drawn on top of it.
    picBorder->stackUnder(EnText[i]);
    ClassPlaySound::Instance().PlaySelectionSound(0);
}

void UC_XXK::mouseMoveEvent(QMouseEvent* event) {
    HideIcons();
    // -2 matches no card, so the frame is hidden once per move off the cards, and the next hover
    // frames its card again.
    if (frameTag != -2) {
        picBorder->hide();
        frameTag = -2;
    }
    GameBoard::mouseMoveEvent(event);
}
