/*
 * A 320 by 70 card shows a word's spelling in a label shrunk to fit the left 256-pixel text area,
 * and paints a speaker picture at its right. A click on the speaker area reads the word aloud, and
 * a click elsewhere emits Click. A pointer move that is off both the text and the speaker emits
 * MouseMove. The speaker reads nothing until SetMyWord has given the card a word.
 */
#include "games/EnTextCtl.h"

#include "core/Look.h"
#include "model/CWord.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QSize CardSize(320, 70);
const QRect SpeakerPicture(275, 21, 32, 32);

} // namespace

EnTextCtl::EnTextCtl(QWidget* parent)
    : QWidget(parent), lblEnglish(MakeTextLabel(this, QString(), Fonts::Verdana(), LargestPoints, Palette::Maroon())),
      speaker(Artwork::Render(QStringLiteral("game_speaker"), SpeakerPicture.size())) {
    resize(CardSize);
    setMouseTracking(true);
    // The label lets mouse events through, so a click on the text counts as a click on the card.
    lblEnglish->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblEnglish->hide();
    SetHandCursor(this);
}

QRect EnTextCtl::SpeakerArea() const {
    // Starts at the text area's right edge, x 256, and spans 60 pixels, which covers the speaker
    // picture at x 275 to 307.
    return QRect(TextAreaWidth, 2, 60, height() - 3);
}

void EnTextCtl::SetMyWord(CWord* new_word, bool bShow) {
    if (!new_word)
        return;
    myWord = new_word;
    // The label is refitted only when the spelling changes, because fitting resizes and moves it.
    if (lblEnglish->text() != new_word->UserEn) {
        lblEnglish->setText(new_word->UserEn);
        FitText();
    }
    lblEnglish->setVisible(bShow);
}

void EnTextCtl::ShowEnglish() {
    if (!lblEnglish->text().isEmpty())
        lblEnglish->show();
}

void EnTextCtl::FitText() {
    lblEnglish->hide();
    ShrinkToFit(lblEnglish, LargestPoints, 0.8 * TextAreaWidth, 0.9 * height(), SmallestPoints);
    lblEnglish->move((TextAreaWidth - lblEnglish->width()) / 2, (height() - lblEnglish->height()) / 2);
    lblEnglish->show();
}

void EnTextCtl::resizeEvent(QResizeEvent*) {
    background = Artwork::Render(QStringLiteral("game_text_card"), size());
}

void EnTextCtl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, background);
    painter.drawPixmap(SpeakerPicture, speaker);
}

void EnTextCtl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (SpeakerArea().contains(event->position().toPoint())) {
        if (myWord)
            myWord->ReadMe(1, false);
        return;
    }
    emit Click();
}

void EnTextCtl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool overText = lblEnglish->isVisible() && lblEnglish->geometry().contains(at);
    if (!overText && !SpeakerArea().contains(at))
        emit MouseMove();
}
