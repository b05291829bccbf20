/*
 * Runs the spelling board: the learner sees the asked word's picture and types its spelling into a
 * field. StartGame starts the DictationGame rules on the current unit, and each GetNextWord draws
 * a word, resets the field and shows the picture. Key releases in the field pass through
 * eventFilter to rules.ChecksOnRelease; when a check is due, CheckSpelling either shows a tick and
 * moves on, or shows a cross, clears the typing, reveals the spelling and plays the failure sound.
 * The rules hold the asked word and the progress, and the widgets only show them.
 */
#include "games/UC_MOXIE.h"

#include "core/Look.h"
#include "media/ClassPlaySound.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ModuleDB2.h"
#include "widgets/Artwork.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>

namespace {

// Both the main Return key and the keypad Enter key count as Enter.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The icons' places are wider than high; their round pictures keep their shape, centred.
QPixmap RoundIcon(const QString& art, const QSize& place) {
    QPixmap icon(place);
    // The margins beside the square picture stay transparent, so the board shows through them.
    icon.fill(Qt::transparent);
    // The square takes the shorter side and is centred on the longer one: an 88×80 place gives
    // side 80 at offset (4, 0), and a 96×56 place gives side 56 at offset (20, 0).
    const int side = std::min(place.width(), place.height());
    QPainter painter(&icon);
    painter.drawPixmap((place.width() - side) / 2, (place.height() - side) / 2, Artwork::Render(art, QSize(side, side)));
    return icon;
}

// Each option sits at y 16 in the row, sized to its text, and never takes focus, so clicking it
// leaves the keyboard focus where it was.
template <typename Box>
Box* MakeOption(QWidget* row, const QString& text, int left) {
    auto* box = new Box(text, row);
    box->adjustSize();
    box->move(left, 16);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

UC_MOXIE::UC_MOXIE(QWidget* parent)
    : GameBoard(QStringLiteral("game_board_choose"), Palette::Maroon(), parent), NewWordPicCtl1(new NewWordPicCtl(this)),
      lblAnswer(MakeTextLabel(this, QString(), Fonts::Verdana(), 26.25, Palette::Maroon())),
      btnAnswer(cTransPictureBox::Button(this, QStringLiteral("game_hint"), QRect(720, 232, 41, 37))),
      lblNext(MakeTextLabel(this, QStringLiteral("提示"), Fonts::SimSun(), 12, Palette::Ink())),
      lblFirstChar(MakeTextLabel(this, QString(), Fonts::Verdana(), 36, Palette::Navy())), txtWord(new QLineEdit(this)) {
    lblNUM->move(16, 16);
    NewWordPicCtl1->setGeometry(296, 24, 400, 250);
    // Clicking the picture calls ReadMe on the asked word, but only while a word is being asked.
    connect(NewWordPicCtl1, &NewWordPicCtl::Click, this, [this] {
        if (rules.Asked())
            rules.Asked()->ReadMe(1, false);
    });
    lblAnswer->move(365, 280);
    // The spelling stays hidden until the hint button or a wrong answer reveals it.
    lblAnswer->hide();
    lblNext->move(768, 240);
    lblFirstChar->move(208, 328);
    // The hint tells the rules the answer was revealed, shows the spelling and empties the field,
    // so the learner types the word afresh.
    connect(btnAnswer, &cTransPictureBox::Click, this, [this] {
        if (!rules.Asked())
            return;
        rules.Reveal();
        RevealAnswer();
        ClearTyping();
    });
    QFont typing(Fonts::Verdana());
    typing.setPointSizeF(36);
    txtWord->setFont(typing);
    txtWord->setGeometry(208, 392, 593, 67);
    txtWord->setAlignment(Qt::AlignCenter);
    txtWord->setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(Palette::DeepBlue(), Palette::Panel()));
    // The filter lets this board see the field's Enter presses and key releases before the field
    // handles them.
    txtWord->installEventFilter(this);
    auto* row = new QWidget(this);
    row->setGeometry(208, 472, 593, 49);
    enterOption = MakeOption<QRadioButton>(row, QStringLiteral("点击【Enter】键确认完成单词拼写"), 16);
    automaticOption = MakeOption<QRadioButton>(row, QStringLiteral("自动确认单词完成拼写"), 264);
    CheckFirstChar = MakeOption<QCheckBox>(row, QStringLiteral("首字母提示"), 472);
    // The two radio buttons share the row as their parent, so Qt keeps them exclusive; Enter
    // confirmation is the starting choice.
    enterOption->setChecked(true);
    // Toggling the first-letter hint updates the label at once for the current word.
    connect(CheckFirstChar, &QCheckBox::clicked, this, [this] {
        ShowFirstLetter();
        ClearTyping();
    });
    iconRightAnswer->SetPicture(RoundIcon(QStringLiteral("game_right"), QSize(88, 80)));
    iconWrongAnswer->SetPicture(RoundIcon(QStringLiteral("game_wrong"), QSize(96, 56)));
    // Single shot: each start hides the icons exactly once, IconShownMs later.
    iconTimer.setSingleShot(true);
    connect(&iconTimer, &QTimer::timeout, this, &UC_MOXIE::HideIcons);
}

void UC_MOXIE::StartGame() {
    setEnabled(true);
    if (ModuleDB2::CurrUnit)
        rules.Start(*ModuleDB2::CurrUnit);
    FirstWordOrEnd(rules);
}

void UC_MOXIE::EndGame() {
    rules.Stop();
    iconTimer.stop();
    // The tick stays up from word to word, but not into another game.
    HideIcons();
}

// The first-letter label, the hint button and the cross are reset even when no word is left; the
// field and the answer are reset only after a word is drawn.
bool UC_MOXIE::GetNextWord() {
    lblFirstChar->hide();
    lblFirstChar->clear();
    btnAnswer->setEnabled(false);
    iconWrongAnswer->hide();
    if (!rules.DrawWord())
        return false;
    txtWord->clear();
    // The field stays disabled while the picture card loads the new word, and is enabled again
    // afterwards.
    txtWord->setEnabled(false);
    lblAnswer->hide();
    lblAnswer->clear();
    lblNUM->setText(rules.Progress());
    lblNUM->adjustSize();
    NewWordPicCtl1->SetPicWord(rules.Asked(), false, true);
    txtWord->setEnabled(true);
    ShowFirstLetter();
    txtWord->setFocus();
    btnAnswer->setEnabled(true);
    return true;
}

void UC_MOXIE::ShowFirstLetter() {
    // The letter shows only when the box is checked, a word is asked and its spelling is not
    // empty; for "apple" the label shows "a", and otherwise it is cleared and hidden.
    const bool on = CheckFirstChar->isChecked() && rules.Asked() && !rules.Asked()->UserEn.isEmpty();
    lblFirstChar->setText(on ? rules.Asked()->UserEn.left(1) : QString());
    lblFirstChar->adjustSize();
    lblFirstChar->setVisible(on);
}

void UC_MOXIE::ClearTyping() {
    txtWord->clear();
    // Focus is only given back to an enabled field.
    if (txtWord->isEnabled())
        txtWord->setFocus();
}

void UC_MOXIE::PlaceIcon(cTransPictureBox* icon) {
    const QRect field = txtWord->geometry();
    // The icon's right edge lines up with the field's right edge and its middle with the field's
    // middle. For the field at (208, 392, 593×67), right() is 800 and center().y() is 425, so the
    // 88×80 tick lands at (713, 385).
    icon->move(field.right() + 1 - icon->width(), field.center().y() - icon->height() / 2);
    icon->show();
    icon->raise();
    (icon == iconRightAnswer ? iconWrongAnswer : iconRightAnswer)->hide();
    // Painting now makes the icon visible before any sound that follows starts.
    repaint();
}

void UC_MOXIE::RevealAnswer() {
    if (!rules.Asked())
        return;
    lblAnswer->setText(rules.Asked()->UserEn);
    lblAnswer->adjustSize();
    lblAnswer->show();
}

void UC_MOXIE::CheckSpelling() {
    // Round is read first; if it differs after ReadMe, the board does not move on.
    const quint32 round = rules.Round();
    switch (rules.CheckSpelling(txtWord->text())) {
    // Empty input changes nothing and only returns the focus to the field.
    case DictationGame::Check::Empty:
        if (txtWord->isEnabled())
            txtWord->setFocus();
        break;
    case DictationGame::Check::Right: {
        PlaceIcon(iconRightAnswer);
        rules.Asked()->ReadMe(1, true);
        if (rules.Round() == round)
            NextWordOrEnd(rules);
        break;
    }
    case DictationGame::Check::Wrong:
        PlaceIcon(iconWrongAnswer);
        ClearTyping();
        RevealAnswer();
        // The cross stays until iconTimer fires; the field is already empty and the spelling is
        // shown.
        ClassPlaySound::Instance().FailedSound();
        // Started after the sound, which lets timers run while it plays: the cross stays for all of it.
        iconTimer.start(IconShownMs);
        break;
    }
}

bool UC_MOXIE::eventFilter(QObject* watched, QEvent* event) {
    // Only the typing field is handled, and only while the board is visible.
    if (watched != txtWord || !isVisible())
        return GameBoard::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event)))
        return true; // the field takes Enter silently
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped, so holding a key down does not run repeated checks.
        if (!key->isAutoRepeat() &&
            rules.ChecksOnRelease(txtWord->text(), IsEnter(key), automaticOption->isChecked()))
            CheckSpelling();
    }
    return GameBoard::eventFilter(watched, event);
}
