/*
 * Runs the recognition board: four picture cards below a text card with the asked word. In
 * listening mode the text card gets a different flag and a note appears when the rules have
 * nothing to hear. GetNextWord hides everything, draws a word, fills the pictures, shows the text
 * card and reads the word out. Pick sends a click to PickRight or PickWrong, and iconTimer later
 * hides the tick or cross. A hover frames the picture under the mouse, and frameTag remembers
 * which one.
 */
#include "games/UC_RRK.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "games/EnTextCtl.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QLabel>

namespace {

// Top-left corners of the four pictures; the index is the choice index.
const QPoint PicturePlaces[] = {{112, 144}, {600, 144}, {112, 424}, {600, 424}};
const QSize PictureSize(320, 200);
constexpr int ListeningMode = 3;

} // namespace

UC_RRK::UC_RRK(QWidget* parent)
    : GameBoard(QStringLiteral("game_board_recognise"), Palette::Maroon(), parent), EnText(new EnTextCtl(this)),
      lblNoRecording(MakeTextLabel(this, QStringLiteral("这个单元的单词都还没有录音，没有可以听的单词。\n请玩别的游戏吧！"),
                                   Fonts::YaHei(), 18, Palette::Maroon())) {
    lblNoRecording->setAlignment(Qt::AlignCenter);
    // The note covers the board's full size as it is at construction.
    lblNoRecording->setGeometry(0, 0, width(), height());
    lblNoRecording->hide();
    for (int i = 0; i < ChoiceGame::ChoiceCount; ++i) {
        auto* picture = new NewWordPicCtl(this);
        picture->setGeometry(QRect(PicturePlaces[i], PictureSize));
        picture->hide();
        connect(picture, &NewWordPicCtl::Click, this, [this, i] { Pick(i); });
        connect(picture, &NewWordPicCtl::MouseMove, this, [this, i] { HoverPicture(i); });
        img2Word[i] = picture;
    }
    // The frame is 324×204, 2 pixels wider than a 320×200 picture on each side, matching the (2,
    // 2) offset in HoverPicture.
    picBorder->SetPicture(Artwork::Render(QStringLiteral("game_frame_picture"), QSize(324, 204)));
    PlaceTextCard();
    iconTimer.setSingleShot(true);
    connect(&iconTimer, &QTimer::timeout, this, &UC_RRK::HideIcons);
}

UC_RRK::~UC_RRK() {
    iconTimer.stop();
}

void UC_RRK::SetTestMode(qint16 iMode) {
    rules.SetListening(iMode == ListeningMode);
}

void UC_RRK::PlaceTextCard() {
    // For a board 1000 wide and a card 400 wide, the card sits at x 300, with its top at a third
    // of its own height.
    EnText->move((width() - EnText->width()) / 2, EnText->height() / 3);
}

void UC_RRK::StartGame() {
    setEnabled(true);
    iconTimer.stop();
    HideIcons();
    if (ModuleDB2::CurrUnit)
        rules.Start(*ModuleDB2::CurrUnit);
    FirstWordOrEnd(rules);
}

void UC_RRK::EndGame() {
    rules.Stop();
    iconTimer.stop();
    HideIcons();
    setEnabled(true);
}

bool UC_RRK::GetNextWord() {
    for (NewWordPicCtl* picture : img2Word)
        picture->hide();
    picBorder->hide();
    HideIcons();
    // Hidden also when nothing is left to ask: listening to a unit without recordings shows no
    // word of the game before.
    EnText->hide();
    // The progress and the note are updated before checking whether a word was drawn.
    const bool drawn = rules.DrawWord();
    lblNUM->setText(rules.Progress());
    lblNUM->adjustSize();
    lblNoRecording->setVisible(rules.NothingToHear());
    if (!drawn)
        return false;
    // Without a current user the pictures get false for this flag.
    const bool chinese = ModuleDB2::CurrUser && ModuleDB2::CurrUser->bChinese;
    for (int i = 0; i < ChoiceGame::ChoiceCount; ++i) {
        if (CWord* choice = rules.Choice(i))
            img2Word[i]->SetPicWord(choice, false, chinese);
    }
    PlaceTextCard();
    // With listening on, SetMyWord gets false as its second argument.
    EnText->SetMyWord(rules.Asked(), !rules.IsListening());
    EnText->show();
    rules.Asked()->ReadMe(1, false);
    // Pictures with no choice stay hidden, and Pick ignores clicks on hidden pictures.
    for (int i = 0; i < ChoiceGame::ChoiceCount; ++i)
        img2Word[i]->setVisible(rules.Choice(i) != nullptr);
    return true;
}

void UC_RRK::Pick(int i) {
    if (!rules.Asked() || !img2Word[i]->isVisible())
        return;
    const quint32 round = rules.Round();
    if (rules.IsRight(i))
        PickRight(i);
    else
        PickWrong(i, round);
    // If the round changed during the pick, no timer is started and the border stays.
    if (rules.Round() != round)
        return;
    iconTimer.start(IconShownMs);
    picBorder->hide();
}

void UC_RRK::PickWrong(int i, quint32 round) {
    rules.HoldWrong();
    ShowIcon(false, img2Word[i]);
    ClassPlaySound::Instance().FailedSound();
    // The cross of an earlier pick is still timed: its time runs out first.
    if (iconTimer.isActive()) {
        ModuleAPI::ThePlatform().Wait(iconTimer.remainingTime());
        iconTimer.stop();
        HideIcons();
    }
    // The held wrong answer is recorded only if the round is still the same.
    if (rules.Round() == round)
        rules.RecordHeld();
}

void UC_RRK::PickRight(int i) {
    ShowIcon(true, img2Word[i]);
    EnText->ShowEnglish();
    LandRightAnswer(EnText, img2Word[i], rules);
}

void UC_RRK::HoverPicture(int i) {
    // Repeated moves over the same picture are ignored, so the selection sound plays once each
    // time the mouse enters it.
    if (frameTag == i)
        return;
    SetHandCursor(img2Word[i]);
    ClassPlaySound::Instance().PlaySelectionSound(0);
    picBorder->move(img2Word[i]->pos() - QPoint(2, 2));
    picBorder->show();
    picBorder->raise();
    frameTag = i;
}

void UC_RRK::mouseMoveEvent(QMouseEvent* event) {
    HideIcons();
    // Moving over the board itself resets frameTag, so entering the same picture again frames it
    // and plays the sound again.
    frameTag = -1;
    GameBoard::mouseMoveEvent(event);
}
