/*
 * Shows the letter-filling game: FillInGame draws a word, BuildWord lays out one label per
 * character with blanks, and SetTestChar offers letter choices for the next blank while that blank
 * flashes. A right pick fills the blank and asks the next one; once none is left it records the
 * word and moves on. A wrong pick shows an icon for a pause and leaves the choices open. Input
 * counts only while the choices are open and the board is enabled, and CloseChoices disables the
 * board. Waits compare rules.Round() before and after, so a game stopped during them is not
 * carried on.
 */
#include "games/UC_JJK.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"
#include "model/ModuleDB2.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int LetterTop = 304;
constexpr int LetterGap = 5;
const int ChoiceLefts[] = {272, 429, 560, 704};
const int ChoiceTops[] = {448, 445, 445, 445};

} // namespace

UC_JJK::UC_JJK(QWidget* parent)
    : GameBoard(QStringLiteral("panel_background"), Palette::Maroon(), parent), NewWordPicCtl1(new NewWordPicCtl(this)),
      lblWordChar(MakeTextLabel(this, QString(), Fonts::Verdana(), 48, Palette::Green())) {
    NewWordPicCtl1->setGeometry(312, 32, 400, 250);
    // Clicking the picture reads the asked word again, when there is one.
    connect(NewWordPicCtl1, &NewWordPicCtl::Click, this, [this] {
        if (rules.Asked())
            rules.Asked()->ReadMe(1, false);
    });
    // This label stays hidden; BuildWord uses it only to measure characters.
    lblWordChar->hide();
    iconWrongAnswer->SetPicture(Artwork::Render(QStringLiteral("game_wrong"), QSize(47, 48)));
    for (int i = 0; i < FillInGame::ChoiceCount; ++i) {
        QLabel* choice = MakeTextLabel(this, QString(), Fonts::Verdana(), ChoicePoints, Palette::Charcoal());
        choice->setAlignment(Qt::AlignCenter);
        choice->move(ChoiceLefts[i], ChoiceTops[i]);
        choice->setMouseTracking(true);
        // Hover and click on a choice are handled in eventFilter.
        choice->installEventFilter(this);
        choice->hide();
        SetHandCursor(choice);
        lblSelChar[static_cast<size_t>(i)] = choice;
    }
    flashTimer.setInterval(FlashMs);
    connect(&flashTimer, &QTimer::timeout, this, [this] {
        // Only a position inside the word is toggled.
        const int p = rules.AskedPosition();
        if (p >= 0 && p < LetterCount())
            letters[static_cast<size_t>(p)]->setVisible(!letters[static_cast<size_t>(p)]->isVisible());
    });
}

void UC_JJK::paintEvent(QPaintEvent* event) {
    GameBoard::paintEvent(event);
    QPainter painter(this);
    // The board is disabled between letters; the line keeps its colour all the same.
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 3));
    painter.drawLine(160, 408, 856, 408);
}

void UC_JJK::StartGame() {
    setEnabled(true);
    if (ModuleDB2::CurrUnit)
        rules.Start(*ModuleDB2::CurrUnit);
    FirstWordOrEnd(rules);
}

void UC_JJK::EndGame() {
    rules.Stop();
    CloseChoices();
    RemoveLetters();
    HideIcons();
    // CloseChoices left the board disabled; it is enabled again for the next start.
    setEnabled(true);
}

void UC_JJK::CloseChoices() {
    setEnabled(false);
    flashTimer.stop();
    choicesOpen = false;
    for (QLabel* choice : lblSelChar)
        choice->hide();
}

void UC_JJK::RemoveLetters() {
    for (QLabel* letter : letters) {
        letter->hide();
        letter->deleteLater();
    }
    letters.clear();
}

bool UC_JJK::GetNextWord() {
    iconWrongAnswer->hide();
    // The previous word's letters and choices go before drawing, so a false result leaves the
    // board empty and disabled.
    CloseChoices();
    RemoveLetters();
    if (!rules.DrawWord())
        return false;
    BuildWord();
    lblNUM->setText(rules.Progress());
    lblNUM->adjustSize();
    SetTestChar();
    return true;
}

void UC_JJK::BuildWord() {
    const QString& spelling = rules.Spelling();
    std::vector<int> widths;
    int total = 0;
    for (const QChar c : spelling) {
        lblWordChar->setText(QString(c));
        lblWordChar->adjustSize();
        widths.push_back(lblWordChar->width());
        total += lblWordChar->width();
    }
    const auto n = static_cast<int>(spelling.size());
    // Example: three characters of 30 pixels take 90 + 2 × 5 = 100 with gaps, so on a 1000-wide
    // board the first starts at 450.
    int left = (width() - (total + LetterGap * n - LetterGap)) / 2;
    for (int p = 0; p < n; ++p) {
        QLabel* letter = MakeTextLabel(this, rules.Shown(p), Fonts::Verdana(), 48, Palette::Green());
        letter->setAlignment(Qt::AlignCenter);
        letter->adjustSize();
        // A blank keeps the width of its character, except a last-letter blank, which is "_".
        const bool lastBlank = p == n - 1 && rules.Shown(p) == QLatin1String("_");
        letter->resize(lastBlank ? letter->width() : widths[static_cast<size_t>(p)], letter->height());
        letter->move(left, LetterTop);
        letter->show();
        left += letter->width() + LetterGap;
        letters.push_back(letter);
    }
    NewWordPicCtl1->SetPicWord(rules.Asked(), true, true);
}

bool UC_JJK::SetTestChar() {
    CloseChoices();
    // With no blank left the result is false, and the board stays disabled.
    if (rules.AskNextBlank() < 0)
        return false;
    for (int i = 0; i < FillInGame::ChoiceCount; ++i) {
        QLabel* choice = lblSelChar[static_cast<size_t>(i)];
        choice->setText(QString(rules.Choices()[static_cast<size_t>(i)]));
        SetTextColour(choice, Palette::Charcoal());
        choice->adjustSize();
        choice->show();
    }
    flashTimer.start();
    choicesOpen = true;
    setEnabled(true);
    return true;
}

void UC_JJK::Pick(int i) {
    if (!choicesOpen || !isEnabled())
        return;
    // Only the first character of the choice is compared.
    if (rules.IsRight(lblSelChar[static_cast<size_t>(i)]->text().front()))
        PickRight();
    else
        PickWrong(i);
}

void UC_JJK::PickWrong(int i) {
    const quint32 round = rules.Round();
    QElapsedTimer shown;
    shown.start();
    ShowIcon(false, lblSelChar[static_cast<size_t>(i)]);
    rules.RecordWrongLetter();
    // Only what is left of WrongPauseMs after showing the icon and recording is waited.
    const qint64 left = WrongPauseMs - shown.elapsed();
    if (left > 0)
        ModuleAPI::ThePlatform().Wait(static_cast<int>(left));
    // A round that changed during the wait belongs to a new or stopped game, whose icons are left
    // alone.
    if (rules.Round() == round)
        HideIcons();
}

void UC_JJK::PickRight() {
    // Closing first disables the board, so no click is taken during the pause below.
    CloseChoices();
    const int asked = rules.AskedPosition();
    QLabel* blank = letters[static_cast<size_t>(asked)];
    rules.FillAsked();
    blank->setText(QString(rules.Target()));
    // The last letter was sized for "_"; a wide letter must not be clipped.
    if (asked == static_cast<int>(letters.size()) - 1)
        blank->adjustSize();
    // Shown again since the flash may have left it hidden; repaint draws it before the sleep.
    blank->show();
    blank->repaint();
    ModuleAPI::ThePlatform().Sleep(FilledPauseMs);
    // Another blank in this word: its choices are now open.
    if (SetTestChar())
        return;
    // The word is done: it is recorded and read, then comes the next word or the end, unless the
    // game stopped meanwhile.
    const quint32 round = rules.Round();
    rules.RecordWordRight();
    rules.Asked()->ReadMe(1, false);
    if (rules.Round() == round)
        NextWordOrEnd(rules);
}

void UC_JJK::UserControlKeyPress(QChar key) {
    if (!choicesOpen || !isEnabled())
        return;
    for (int i = 0; i < FillInGame::ChoiceCount; ++i) {
        // Keys match a choice only by exact text, so case counts.
        if (lblSelChar[static_cast<size_t>(i)]->text() == QString(key)) {
            Pick(i);
            return;
        }
    }
}

void UC_JJK::HoverChoice(int hovered) {
    // Passing -1 returns every choice to its normal size and colour.
    for (int i = 0; i < FillInGame::ChoiceCount; ++i) {
        QLabel* choice = lblSelChar[static_cast<size_t>(i)];
        QFont font = choice->font();
        font.setPointSizeF(i == hovered ? HoverPoints : ChoicePoints);
        choice->setFont(font);
        SetTextColour(choice, i == hovered ? Palette::Green() : Palette::Charcoal());
        choice->adjustSize();
    }
}

void UC_JJK::mouseMoveEvent(QMouseEvent* event) {
    // A move over the board itself, outside any choice, clears the highlight.
    HoverChoice(-1);
    GameBoard::mouseMoveEvent(event);
}

bool UC_JJK::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < FillInGame::ChoiceCount; ++i) {
        if (watched != lblSelChar[static_cast<size_t>(i)])
            continue;
        // Taken here, or the move would reach the window below and undo the highlight.
        if (event->type() == QEvent::MouseMove) {
            HoverChoice(i);
            return true;
        }
        // Only a left-button release picks; other events go on to GameBoard::eventFilter.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Pick(i);
            return true;
        }
    }
    return GameBoard::eventFilter(watched, event);
}
