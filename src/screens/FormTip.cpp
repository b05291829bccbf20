/*
 * Shows one word in a modal frameless window: its picture card, its spelling under it, and a
 * read-along control on both sides of OK. SetMyWord has to be called before the window is shown.
 * The first show with a word fills the card and marks a reading as pending; the next paint queues
 * ReadWord, and ReadWord starts the single-shot timer that enables OK after OkDelayMs.
 * keyPressEvent swallows Escape, so OK, through accept, is what closes it.
 */
#include "screens/FormTip.h"

#include "core/Look.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "screens/ReadAlongCtl.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/RoundedClip.h"
#include "widgets/TextLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

FormTip::FormTip(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool), card(new NewWordPicCtl(this)),
      lblWord(MakeTextLabel(this, QString(), Fonts::Verdana(), 27.75, Palette::White())),
      btnOK(new QPushButton(QStringLiteral("OK"), this)), readAlong(new ReadAlongCtl(this)) {
    setWindowTitle(QStringLiteral("提示信息"));
    setModal(true);
    setFixedSize(417, 391);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("FormTip { background: %1; }").arg(Palette::Olive()));
    card->setGeometry(8, 16, 400, 250);
    lblWord->setGeometry(8, 272, 401, 45);
    lblWord->setAlignment(Qt::AlignCenter);
    QFont font(Fonts::MsSansSerif());
    font.setPointSizeF(18);
    btnOK->setFont(font);
    btnOK->setGeometry(104, 328, 209, 49);
    // OK starts disabled; the timer's timeout is what enables it.
    btnOK->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Left and right of OK: the button, and what it heard.
    readAlong->Place(QRect(8, 330, 90, 45), QRect(318, 330, 92, 45));
    readAlong->SetColours(QStringLiteral("#FFFF00"), Palette::White());
    // The lambda reads myWord at each call, so the read-along control follows SetMyWord even
    // though it is set up here, before any word is known.
    readAlong->wordSource = [this] { return myWord; };
    // ModuleDB2::CurrUnit is read when the source is called, not when the window is built.
    readAlong->othersSource = [](const CWord& word) { return ReadAlongTurn::OthersInUnit(ModuleDB2::CurrUnit, word); };
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this] { btnOK->setEnabled(true); });
}

void FormTip::SetMyWord(CWord* inWord) {
    myWord = inWord;
}

void FormTip::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(*this);
    // loaded stays false while there is no word, so a later show with a word still fills the card;
    // after that, shows only recentre the window.
    if (loaded || !myWord)
        return;
    loaded = true;
    btnOK->setEnabled(false);
    // The third argument is true only when a learner is signed in and has bChinese set.
    card->SetPicWord(myWord, false, ModuleDB2::CurrUser && ModuleDB2::CurrUser->bChinese);
    lblWord->setText(myWord->UserEn);
    readPending = true;
}

// The learner sees the word while hearing it: the reading waits until the window has been drawn
// on screen, which is after it is shown.
void FormTip::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!readPending)
        return;
    readPending = false;
    // readPending is cleared first so the next repaint queues no second reading; the zero-delay
    // post lets this paint finish before ReadMe runs.
    QTimer::singleShot(0, this, &FormTip::ReadWord);
}

void FormTip::ReadWord() {
    myWord->ReadMe(1, false);
    // The OK delay counts from the return of ReadMe.
    timer.start(OkDelayMs);
}

void FormTip::resizeEvent(QResizeEvent*) {
    // The corner radius is a twentieth of the width: 417 / 20 = 20.85, rounded to 21.
    ClipToRoundedRect(*this, qRound(width() / 20.0));
}

// Only OK ends the window: the learner waits out the first second.
void FormTip::keyPressEvent(QKeyEvent* event) {
    // Escape is dropped here instead of reaching QDialog, which would reject the dialog; every
    // other key goes on to QDialog.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}
