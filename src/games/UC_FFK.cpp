/*
 * Shows the matching game: one NewWordPicCtl per card of MatchGame, in the same order, so a card's
 * index in cards is its index in rules.Cards(). The deal timer reveals one card per tick. Clicks
 * go to MatchGame::Choose, and the board answers with frames, icons, sounds and CloseUp, which
 * moves every remaining card to its current slot. picBorder frames the hovered card and borderSel
 * the selected one.
 */
#include "games/UC_FFK.h"

#include "core/Look.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/cTransPictureBox.h"

#include <QLabel>

namespace {

// Board units are laid out for 640 rows; the match board is 647 high.
constexpr double VerticalScale = 647.0 / 640.0;
constexpr double CardWidth = 240;
constexpr double CardHeight = 150;

} // namespace

UC_FFK::UC_FFK(QWidget* parent)
    : GameBoard(QStringLiteral("game_board_recognise"), Palette::Maroon(), parent), borderSel(new cTransPictureBox(this)) {
    resize(MatchBoardSize);
    // Frames are two pixels larger on each side, matching the offset FrameCard uses: 244 by 156
    // around a 240 by 152 card.
    const QSize frame = SlotRect(0).size() + QSize(4, 4);
    picBorder->SetPicture(Artwork::Render(QStringLiteral("game_frame_picture"), frame));
    borderSel->SetPicture(Artwork::Render(QStringLiteral("game_frame_selected"), frame));
    borderSel->hide();
    lblNUM->hide();
    dealTimer.setInterval(DealTickMs);
    connect(&dealTimer, &QTimer::timeout, this, &UC_FFK::RevealNext);
    iconTimer.setSingleShot(true);
    connect(&iconTimer, &QTimer::timeout, this, &UC_FFK::HideIcons);
}

QPoint UC_FFK::UnitsToPixels(double x, double y) {
    return {qRound(x), qRound(y * VerticalScale)};
}

QRect UC_FFK::SlotRect(int slot) {
    // Example: slot 5 is column 1, row 1, at x 248 + 8 = 256 and y 166 × 647 / 640 ≈ 167.8,
    // rounded to 168.
    const QPoint topLeft = UnitsToPixels(248.0 * (slot % MatchGame::Columns) + 8, 158.0 * (slot / MatchGame::Columns) + 8);
    const QPoint size = UnitsToPixels(CardWidth, CardHeight);
    return {topLeft, QSize(size.x(), size.y())};
}

void UC_FFK::StartGame() {
    setEnabled(true);
    // Without a unit the rules are not started, but a deal still runs, with no words and so no
    // cards.
    if (ModuleDB2::CurrUnit)
        rules.Start(*ModuleDB2::CurrUnit);
    picBorder->hide();
    borderSel->hide();
    Deal();
}

void UC_FFK::EndGame() {
    rules.Stop();
    dealTimer.stop();
    iconTimer.stop();
    HideIcons();
}

void UC_FFK::RemoveCards() {
    // bUnloading is set before the card goes, and deletion waits for the event loop.
    for (NewWordPicCtl* card : cards) {
        card->bUnloading = true;
        card->hide();
        card->deleteLater();
    }
    cards.clear();
}

void UC_FFK::Deal() {
    RemoveCards();
    rules.Deal();
    const bool chinese = ModuleDB2::CurrUser && ModuleDB2::CurrUser->bChinese;
    const QRect slot = SlotRect(0);
    for (const MatchGame::Card& dealt : rules.Cards()) {
        auto* card = new NewWordPicCtl(this);
        card->hide();
        card->resize(slot.size());
        CWord* word = nullptr;
        if (ModuleDB2::CurrUnit)
            ModuleDB2::CurrUnit->GetWordByID(dealt.word, word);
        if (dealt.english)
            card->LoadEnglish(word);
        else
            card->SetPicWord(word, false, chinese);
        const int index = static_cast<int>(cards.size());
        // The captured index ties each card's signals to its place in rules.Cards().
        connect(card, &NewWordPicCtl::Click, this, [this, index] { Choose(index); });
        connect(card, &NewWordPicCtl::MouseMove, this, [this, index] { Hover(index); });
        SetHandCursor(card);
        cards.push_back(card);
    }
    // All cards are placed while still hidden; the timer only shows them.
    CloseUp();
    if (!cards.empty())
        dealTimer.start();
}

void UC_FFK::RevealNext() {
    const int card = rules.RevealNext();
    if (card < 0) {
        dealTimer.stop();
        return;
    }
    cards[static_cast<size_t>(card)]->show();
}

void UC_FFK::CloseUp() {
    for (int i = 0; i < CardCount(); ++i) {
        if (rules.Cards()[static_cast<size_t>(i)].state != MatchGame::State::Removed)
            cards[static_cast<size_t>(i)]->move(SlotRect(rules.SlotOf(i)).topLeft());
    }
}

void UC_FFK::FrameCard(cTransPictureBox* frame, int i) {
    frame->move(cards[static_cast<size_t>(i)]->pos() - QPoint(2, 2));
    frame->show();
    frame->lower();
}

void UC_FFK::Choose(int i) {
    // Taken before Choose, which clears the selection; for a pair this is the card picked first.
    const int first = rules.Selected();
    const MatchGame::Pick pick = rules.Choose(i);
    picBorder->hide();
    borderSel->hide();
    switch (pick) {
    case MatchGame::Pick::Deselected:
        break;
    case MatchGame::Pick::Selected:
        FrameCard(borderSel, i);
        ClassPlaySound::Instance().PlaySelectionSound(0);
        break;
    case MatchGame::Pick::Mismatch:
        // The wrong icon marks the second card; the single-shot timer hides it.
        ShowIcon(false, cards[static_cast<size_t>(i)]);
        iconTimer.start(IconShownMs);
        ClassPlaySound::Instance().FailedSound();
        break;
    case MatchGame::Pick::Pair:
    case MatchGame::Pick::Cleared:
        cards[static_cast<size_t>(first)]->ReadMe(1);
        cards[static_cast<size_t>(first)]->hide();
        cards[static_cast<size_t>(i)]->hide();
        CloseUp();
        if (pick == MatchGame::Pick::Cleared) {
            ClassPlaySound::Instance().SuceessSound();
            // EndGame stops the timers before GameOver reports whether the game was won.
            EndGame();
            emit GameOver(rules.Won());
        }
        break;
    }
}

void UC_FFK::Hover(int i) {
    SetHandCursor(cards[static_cast<size_t>(i)]);
    // The frame moves only when the pointer reaches a new card; the selected card keeps only its
    // selection frame.
    if (i == lastHovered)
        return;
    lastHovered = i;
    if (i == rules.Selected())
        picBorder->hide();
    else
        FrameCard(picBorder, i);
}
