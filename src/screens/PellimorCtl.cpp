/*
 * Study panel showing the current word large, with its spelling, phonetics, read-along control and
 * stars, above a strip of small cards for nearby words. ChangeWord does the work: it sets
 * ModuleDB2::CurrWordIndex, rebuilds the strip through LoadWordArr when the word is not on it,
 * moves the frame with PlaceFrame and hands over to UpdateWord. The busy flag is held through
 * ChangeWord, so word changes and steps asked for meanwhile do nothing; the silent flag makes
 * ChangeWordSilently skip the reading. ZoneAt splits the panel into areas left and right of the
 * spelling and card, which step back or forward on a press and set the cursor on a move.
 */
#include "screens/PellimorCtl.h"

#include "core/Look.h"
#include "core/FlagGuard.h"
#include "core/ModuleAPI.h"
#include "model/ModuleDB2.h"
#include "core/PhoneticText.h"
#include "screens/ProgramData.h"
#include "media/NewWordPicCtl.h"
#include "media/UserPictureMenu.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "widgets/Artwork.h"
#include "screens/FormFontInstall.h"
#include "screens/ReadAlongCtl.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Family used only when the transcription is in this font's codes and the font is installed.
const QString PhoneticFont = QStringLiteral("Kingsoft Phonetic Plain");
// An ordinary font with the IPA symbols, for converted and for our own transcriptions.
const QString IpaFont = QStringLiteral("DejaVu Sans");
// Top of the large card; the read-along areas are placed from it.
constexpr int CardTop = 88;
// Right of the large card, clear of the word count above it.
constexpr int ReadAlongLeft = 680;

} // namespace

PellimorCtl::PellimorCtl(QWidget* parent)
    : QWidget(parent), lblWordIndex(MakeTextLabel(this, QString(), Fonts::Verdana(), 15, Palette::White())),
      lblWordNum(MakeTextLabel(this, QString(), Fonts::Verdana(), 15, Palette::Panel())),
      lblEnglish(MakeTextLabel(this, QString(), Fonts::Verdana(), 32.25, Palette::Maroon())),
      lblSound(MakeTextLabel(this, QString(), IpaFont, 18, Palette::Navy())), WordPicCtl1(new NewWordPicCtl(this)),
      readAlong(new ReadAlongCtl(this)), lblStars(MakeTextLabel(this, QString(), Fonts::YaHei(), 14, Palette::Gold())),
      picBorder(new cTransPictureBox(this)), picFirstWordTIP(new cTransPictureBox(this)),
      picLastWordTIP(new cTransPictureBox(this)),
      prevCursor(Artwork::ArrowPointer(true), 4, 24), nextCursor(Artwork::ArrowPointer(false), 44, 24),
      speakerCursor(Artwork::Render(QStringLiteral("pointer_speaker"), QSize(32, 32)), 3, 16),
      background(Artwork::Render(QStringLiteral("panel_background"), QSize(858, 421))) {
    // The fixed size matches the size the background is rendered at.
    resize(858, 421);
    setMouseTracking(true);
    lblWordIndex->move(32, 16);
    lblWordNum->move(800, 16);
    WordPicCtl1->resize(400, 250);
    // Centred: (858 - 400) / 2 = 229.
    WordPicCtl1->move((width() - 400) / 2, CardTop);
    for (QLabel* label : {lblEnglish, lblSound, lblWordIndex, lblWordNum}) {
        label->setMouseTracking(true);
        // eventFilter sees presses and releases on these labels.
        label->installEventFilter(this);
    }
    lblEnglish->setCursor(speakerCursor);
    WordPicCtl1->setCursor(speakerCursor);
    // A card click shows the spelling and phonetics even when the learner hid them, then reads the
    // word once.
    connect(WordPicCtl1, &NewWordPicCtl::Click, this, [this] {
        lblEnglish->show();
        lblSound->show();
        ReadOnce();
    });
    connect(WordPicCtl1, &NewWordPicCtl::MouseDown, this, [this](int button, int, double x, double y) {
        if (button == Qt::RightButton)
            UserPictureMenu::Show(*WordPicCtl1, myWord, WordPicCtl1->mapToGlobal(QPointF(x, y)).toPoint());
    });
    // With CardTop 88, the areas start at y 108, 156 and 248; the third starts 36 px further left,
    // at x 644.
    readAlong->Place(QRect(ReadAlongLeft, CardTop + 20, 112, 44), QRect(ReadAlongLeft, CardTop + 68, 112, 32),
                     QRect(ReadAlongLeft - 36, CardTop + 160, 184, 96));
    readAlong->wordSource = [this] { return myWord; };
    readAlong->othersSource = [](const CWord& word) { return ReadAlongTurn::OthersInUnit(ModuleDB2::CurrUnit, word); };
    // The stars are recomputed after each judgment of the read-along control.
    connect(readAlong, &ReadAlongCtl::Judged, this, &PellimorCtl::ShowStars);
    picBorder->SetPicture(Artwork::CardFrame());
    // The frame stays hidden until PlaceFrame finds the current word on the strip.
    picBorder->hide();
    picFirstWordTIP->SetPicture(Artwork::Render(QStringLiteral("tip_first"), QSize(359, 59)));
    picLastWordTIP->SetPicture(Artwork::Render(QStringLiteral("tip_last"), QSize(358, 58)));
    picFirstWordTIP->hide();
    picLastWordTIP->hide();
}

void PellimorCtl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Palette::Lavender()));
    painter.drawPixmap(rect(), background);
}

void PellimorCtl::ChangeWord(qint16 iWordIndex, bool bPrev) {
    ClassUnit* unit = ModuleDB2::CurrUnit;
    if (!unit || busy)
        return;
    // busy stays set for the rest of this call, so a strip click or a step that arrives meanwhile
    // returns at the checks above.
    FlagGuard guard(busy);
    ModuleDB2::CurrWordIndex = iWordIndex;
    CWord* word = nullptr;
    // When no word is found, myWord becomes null and UpdateWord returns without showing anything.
    myWord = unit->GetWordByID(iWordIndex, word) ? word : nullptr;
    // The counter is 1-based: index 0 shows "1".
    lblWordIndex->setText(QString::number(iWordIndex + 1));
    lblWordIndex->adjustSize();
    lblWordNum->setText(QString::number(unit->WordNum()));
    lblWordNum->adjustSize();
    LoadWordArr(iWordIndex, bPrev);
    PlaceFrame();
    const ClassUser* user = ModuleDB2::CurrUser;
    // The word is read aloud only when not silent and a learner is signed in with both bEnglish
    // and bAutoPellimor set.
    UpdateWord(silent || !(user && user->bEnglish && user->bAutoPellimor));
}

void PellimorCtl::ChangeWordSilently(qint16 iWordIndex) {
    FlagGuard guard(silent);
    ChangeWord(iWordIndex, false);
}

void PellimorCtl::PlaceFrame() {
    for (size_t i = 0; i < ArrWords.size(); ++i) {
        // The frame goes to the strip card of the current index; when none matches, it stays where
        // it was.
        if (cardPositions[i] != ModuleDB2::CurrWordIndex)
            continue;
        picBorder->move(ArrWords[i]->x() - 1, ArrWords[i]->y() - 1);
        borderPosition = cardPositions[i];
        picBorder->show();
        // Stacked under the first card so it shows as a border around the card, not over it.
        picBorder->stackUnder(ArrWords.front());
        return;
    }
}

void PellimorCtl::LoadWordArr(qint16 iWordIndex, bool bPrevGroup) {
    const ClassUnit* unit = ModuleDB2::CurrUnit;
    // When the wanted word is already on the strip, the strip is kept and only the frame moves.
    if (!unit || std::find(cardPositions.begin(), cardPositions.end(), iWordIndex) != cardPositions.end())
        return;
    const qint32 total = unit->WordNum();
    qint32 start = 0;
    qint32 shown = std::min<qint32>(total, StripSize);
    // Forward, the word starts the strip, clamped so the strip stays full; backward, the word ends
    // it. Example with a strip of 8 and 20 words: forward to 15 gives start 12, showing 12 to 19;
    // backward to 9 gives start 2, showing 2 to 9.
    if (total > StripSize) {
        if (bPrevGroup)
            start = iWordIndex >= StripSize ? iWordIndex - (StripSize - 1) : 0;
        else
            start = std::clamp<qint32>(iWordIndex, 0, total - StripSize);
    }
    ClearArrWordPics();
    // Example: 8 cards at a pitch of 100 give (861 - 800) / 2 = 30.5, which nearbyint rounds to
    // even, 30.
    const int left = static_cast<int>(std::nearbyint((861 - shown * StripPitch) / 2.0));
    Platform& platform = ModuleAPI::ThePlatform();
    for (qint32 j = 0; j < shown; ++j) {
        auto* card = new NewWordPicCtl(this);
        card->resize(80, 50);
        CWord* word = nullptr;
        unit->GetWordByID(start + j, word);
        // Small cards never show meanings.
        card->SetPicWord(word, false, false);
        card->move(left + j * StripPitch, StripTop);
        // The captured position is the card's word index in the unit, not its slot on the strip.
        const auto position = static_cast<qint16>(start + j);
        connect(card, &NewWordPicCtl::MouseMove, this, [this, card] { HoverSmallCard(card); });
        connect(card, &NewWordPicCtl::Click, this, [this, position] {
            ModuleDB2::CurrWordIndex = position;
            ChangeWord(position, false);
        });
        SetHandCursor(card);
        card->show();
        ArrWords.push_back(card);
        cardPositions.push_back(position);
        platform.Sleep(1);
    }
    // The frame goes behind the new cards until PlaceFrame moves it.
    picBorder->lower();
}

void PellimorCtl::ClearArrWordPics() {
    for (NewWordPicCtl* card : ArrWords) {
        card->bUnloading = true;
        // deleteLater defers deletion to the event loop, while hide takes the card off screen at
        // once; the vectors are cleared, so no later lookup reaches the old cards.
        card->deleteLater();
        card->hide();
    }
    ArrWords.clear();
    cardPositions.clear();
}

std::vector<qint16> PellimorCtl::StripPositions() const {
    return cardPositions;
}

void PellimorCtl::ShowPhonetics(const QString& sound, bool shown) {
    // The vendor's font draws its own codes; otherwise they are converted to Unicode IPA, and our
    // own transcriptions are Unicode IPA already.
    const bool codes = PhoneticText::UsesFontCodes(sound);
    const bool vendorFont = codes && ProgramData::IsPhoneticFontInstalled();
    QFont font = lblSound->font();
    font.setFamily(vendorFont ? PhoneticFont : IpaFont);
    lblSound->setFont(font);
    lblSound->setText(vendorFont ? sound : PhoneticText::ToUnicode(sound));
    lblSound->adjustSize();
    // The font window opens at most once per panel: only when the phonetics are shown, are in the
    // font's codes, the font is missing, and the codes include some that cannot be converted.
    if (shown && codes && !vendorFont && PhoneticText::HasUnknownCodes(sound) && !fontWindowOffered) {
        fontWindowOffered = true;
        FormFontInstall window(this);
        ModuleAPI::ThePlatform().ExecModal(window);
    }
}

void PellimorCtl::ShowWordText() {
    // Dereferences CurrUser and myWord; UpdateWord checks both before calling.
    const ClassUser& user = *ModuleDB2::CurrUser;
    lblEnglish->setText(myWord->UserEn);
    lblEnglish->adjustSize();
    // A Sound of "//" counts as no phonetics.
    const QString sound = myWord->Sound == QLatin1String("//") ? QString() : myWord->Sound;
    WordPicCtl1->SetPicWord(myWord, false, user.bChinese);
    lblEnglish->move((width() - lblEnglish->width()) / 2, 16);
    WordPicCtl1->move((width() - WordPicCtl1->width()) / 2, CardTop);
    lblEnglish->setVisible(user.bEnglish);
    // Set up even when hidden: the phonetics may be shown later without a new word.
    ShowPhonetics(sound, user.bSound && !sound.isEmpty());
    lblSound->move(lblEnglish->x() + lblEnglish->width() + 10, 40);
    lblSound->setVisible(user.bSound);
    readAlong->ClearResult();
    // The old result is cleared first, so the stars show the best stored turn for the new word.
    ShowStars();
}

void PellimorCtl::ShowStars() {
    // With no word the stars are empty.
    lblStars->setText(myWord ? ReadAlongCtl::StarText(ReadAlongTurn::BestOf(*myWord)) : QString());
    lblStars->adjustSize();
    // After the phonetics, or after the spelling when the phonetics are hidden.
    const QLabel* before = lblSound->isVisibleTo(this) && !lblSound->text().isEmpty() ? lblSound : lblEnglish;
    lblStars->move(before->x() + before->width() + 10, 44);
}

void PellimorCtl::UpdateWord(bool bMute) {
    const ClassUser* user = ModuleDB2::CurrUser;
    if (!myWord || !user)
        return;
    lblEnglish->hide();
    lblSound->hide();
    ShowWordText();
    WordPicCtl1->setVisible(user->bPicture);
    WordPicCtl1->SetPicWord(myWord, true, user->bChinese);
    if (!bMute)
        myWord->ReadMe(user->nReadTimes, false);
}

// Applies the learner's display switches to the current word without changing or reading it.
void PellimorCtl::UpdateDisp() {
    const ClassUser* user = ModuleDB2::CurrUser;
    if (!user)
        return;
    WordPicCtl1->move((width() - WordPicCtl1->width()) / 2, CardTop);
    WordPicCtl1->setVisible(user->bPicture);
    WordPicCtl1->ShowChinese(user->bChinese);
    lblEnglish->setVisible(user->bEnglish);
    lblSound->setVisible(user->bSound);
    ShowStars();
}

void PellimorCtl::ShowTip(cTransPictureBox* tip) {
    const QRect card = WordPicCtl1->geometry();
    // Centred on the large card, shifted 1 px right and down.
    tip->move(card.center().x() - tip->width() / 2 + 1, card.center().y() - tip->height() / 2 + 1);
    tip->show();
    tip->raise();
}

// A step asked for while a word is still being shown (its flip effect lets events run) is
// dropped: moving the position then would leave the panel showing another word than the current.
void PellimorCtl::SetNextWord() {
    ClassUnit* unit = ModuleDB2::CurrUnit;
    const ClassUser* user = ModuleDB2::CurrUser;
    if (!unit || !user || busy)
        return;
    // In order mode, the first Next on the last word only shows the tip; a Next while the tip is
    // visible goes on and wraps. In random mode there is no tip.
    if (picLastWordTIP->isHidden() && ModuleDB2::CurrWordIndex == unit->WordNum() - 1 && !user->bRand) {
        ShowTip(picLastWordTIP);
        return;
    }
    picFirstWordTIP->hide();
    picLastWordTIP->hide();
    // ChangeWord takes ModuleDB2::CurrWordIndex as GetNextWord left it, or as reset here when
    // there was no next word.
    if (!unit->GetNextWord(1)) {
        unit->InitRandReadStatus();
        ModuleDB2::CurrWordIndex = 0;
    }
    ChangeWord(ModuleDB2::CurrWordIndex, false);
}

void PellimorCtl::SetPrevWord() {
    ClassUnit* unit = ModuleDB2::CurrUnit;
    const ClassUser* user = ModuleDB2::CurrUser;
    if (!unit || !user || busy)
        return;
    if (picFirstWordTIP->isHidden() && ModuleDB2::CurrWordIndex == 0 && !user->bRand) {
        ShowTip(picFirstWordTIP);
        return;
    }
    picFirstWordTIP->hide();
    picLastWordTIP->hide();
    if (!unit->GetNextWord(-1)) {
        unit->InitRandReadStatus();
        ModuleDB2::CurrWordIndex = static_cast<qint16>(unit->WordNum() - 1);
    }
    // bPrev is true, so a rebuilt strip puts this word at its right end.
    ChangeWord(ModuleDB2::CurrWordIndex, true);
}

PellimorCtl::Zone PellimorCtl::ZoneAt(const QPoint& at) const {
    const QRect spelling = lblEnglish->geometry();
    const QRect card = WordPicCtl1->geometry();
    // Strictly inside the spelling's vertical band; its top and bottom edges count as outside.
    const bool besideSpelling = at.y() > spelling.top() && at.y() < spelling.bottom();
    // Prev is tested first: left of the spelling within its band, or left of the card anywhere
    // below its top; Next mirrors it on the right.
    if ((at.x() < spelling.left() && besideSpelling) || (at.x() < card.left() && at.y() > card.top()))
        return Zone::Prev;
    if ((at.x() > card.right() && at.y() > card.top()) || (at.x() > spelling.right() && besideSpelling))
        return Zone::Next;
    return Zone::None;
}

void PellimorCtl::LowerSmallCards(NewWordPicCtl* except) {
    for (NewWordPicCtl* card : ArrWords) {
        if (card != except)
            card->move(card->x(), StripTop);
    }
}

void PellimorCtl::mouseMoveEvent(QMouseEvent* event) {
    switch (ZoneAt(event->position().toPoint())) {
    case Zone::Prev:
        setCursor(prevCursor);
        break;
    case Zone::Next:
        setCursor(nextCursor);
        break;
    case Zone::None:
        unsetCursor();
        break;
    }
    // A move over the panel itself sets every small card back to strip level, with the frame 1 px
    // above.
    LowerSmallCards(nullptr);
    picBorder->move(picBorder->x(), StripTop - 1);
}

void PellimorCtl::mousePressEvent(QMouseEvent* event) {
    const Zone zone = ZoneAt(event->position().toPoint());
    if (zone == Zone::Prev)
        SetPrevWord();
    else if (zone == Zone::Next)
        SetNextWord();
}

void PellimorCtl::HoverSmallCard(NewWordPicCtl* card) {
    // Only a card at rest is raised, so repeated moves over it do not keep lifting it.
    if (card->y() != StripTop)
        return;
    LowerSmallCards(card);
    card->move(card->x(), StripTop - 3);
    const int slot = static_cast<int>(std::find(ArrWords.begin(), ArrWords.end(), card) - ArrWords.begin());
    const bool current = cardPositions[slot] == ModuleDB2::CurrWordIndex;
    // The frame rises with the card only when that card holds the current word.
    picBorder->move(picBorder->x(), current ? card->y() - 1 : StripTop - 1);
}

void PellimorCtl::ReadOnce() {
    if (myWord)
        myWord->ReadMe(1, false);
}

bool PellimorCtl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A press on a label is the label's own: it must not reach the panel and step.
    if (type == QEvent::MouseButtonPress)
        return true;
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A left release on the spelling also shows the card, and on the phonetics reads the word;
        // on the counters it is consumed with no action.
        if (watched == lblEnglish) {
            WordPicCtl1->show();
            ReadOnce();
        } else if (watched == lblSound) {
            ReadOnce();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
