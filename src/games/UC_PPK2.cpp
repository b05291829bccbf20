/*
 * Runs the arranging board. For each word, ArrangeGame gives the letter texts and random cells;
 * one label per letter is made, then flown from the board's top-left corner to its cell. Each
 * letter label routes its mouse events to eventFilter: a press starts a drag, moves follow the
 * pointer, and a release drops the letter, which snaps behind a neighbour when SnapTarget finds
 * one. When the letters form a complete row that reads as the target word, WordArranged records
 * it, plays the success sound, shows a modal tip and moves on. The hint button records a hint and
 * shows the same tip. The letters vector and the drag fields are shared by all these steps.
 */
#include "games/UC_PPK2.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "media/ClassPlaySound.h"
#include "model/CWord.h"
#include "model/ModuleDB2.h"
#include "screens/FormTip.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QLabel>
#include <QMouseEvent>

UC_PPK2::UC_PPK2(QWidget* parent)
    : GameBoard(QStringLiteral("game_board_choose"), Palette::DarkRed(), parent),
      picChar(MakeTextLabel(this, QStringLiteral("Il"), Fonts::Verdana(), LetterPoints, Palette::Black())),
      cmdTip(cTransPictureBox::Button(this, QStringLiteral("game_speaker"), QRect(920, 8, 32, 32))),
      btnNext(cTransPictureBox::Button(this, QStringLiteral("game_hint"), QRect(840, 8, 41, 37))),
      lblNext(MakeTextLabel(this, QStringLiteral("提示"), Fonts::SimSun(), 10.5, Palette::DarkRed())),
      instructions(MakeTextLabel(this,
                                 QStringLiteral("操作方法：将打散的字母按单词中原来的顺序排列好就算胜利。按住鼠标左键可以拖动字母。"),
                                 Fonts::SimSun(), 10.5, Palette::DarkGreen())) {
    picChar->adjustSize();
    picChar->hide();
    cmdTip->setToolTip(QStringLiteral("听听单词读音"));
    lblNext->move(880, 16);
    instructions->adjustSize();
    instructions->move(240, 24);
    connect(cmdTip, &cTransPictureBox::Click, this, [this] {
        if (rules.Asked())
            rules.Asked()->ReadMe(1, false);
    });
    connect(btnNext, &cTransPictureBox::Click, this, &UC_PPK2::ShowHint);
}

void UC_PPK2::InitGameStatus() {
    // The grid must be set from the board and cell sizes before Start, since the cells drawn for
    // each word come from it.
    rules.SetGrid(size(), picChar->size());
    dragging = false;
    draggedLetter = 0;
    if (ModuleDB2::CurrUnit)
        rules.Start(*ModuleDB2::CurrUnit);
}

void UC_PPK2::StartGame() {
    setEnabled(true);
    InitGameStatus();
    FirstWordOrEnd(rules);
}

void UC_PPK2::EndGame() {
    rules.Stop();
    RemoveLetters();
    setEnabled(true);
}

bool UC_PPK2::GetNextWord() {
    if (!rules.DrawWord())
        return false;
    cmdTip->setEnabled(true);
    lblNUM->setText(rules.Progress());
    lblNUM->adjustSize();
    LayOutWord();
    return true;
}

QLabel* UC_PPK2::MakeLetter(const QString& text) {
    const bool space = text == QLatin1String("_");
    // An underscore stands for a space and is drawn at SpacePoints (40) rather than LetterPoints
    // (60).
    QLabel* letter = MakeTextLabel(this, text, Fonts::Verdana(), space ? SpacePoints : LetterPoints, Palette::Black());
    letter->setAlignment(Qt::AlignCenter);
    letter->adjustSize();
    letter->setMouseTracking(true);
    letter->installEventFilter(this);
    SetHandCursor(letter);
    return letter;
}

void UC_PPK2::LayOutWord() {
    RemoveLetters();
    // The board is disabled while the letters fly, so clicks during the flight do nothing.
    setEnabled(false);
    const QStringList texts = rules.LetterTexts();
    const std::vector<int> cells = rules.DrawCells(static_cast<int>(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QLabel* letter = MakeLetter(texts.at(i));
        // Every letter starts its flight from the board's top-left corner, and the letters fly one
        // after another.
        letter->move(0, 0);
        letter->show();
        letters.push_back(letter);
        FlyLetter(letter, rules.CellPlace(cells[static_cast<size_t>(i)], picChar->size()));
        // The "cell" property keeps the index of the cell each letter flew to.
        letter->setProperty("cell", cells[static_cast<size_t>(i)]);
    }
    setEnabled(true);
}

void UC_PPK2::FlyLetter(QLabel* letter, const QPoint& target) {
    // The step is a floating-point share of the distance, so rounding does not build up; the final
    // move sets the exact target. Each flight takes about FlightSteps × FlightPauseMs.
    const QPointF step = QPointF(target - letter->pos()) / FlightSteps;
    QPointF at(letter->pos());
    // The board is still: the flight takes its own time without handling other events.
    for (int i = 0; i < FlightSteps; ++i) {
        at += step;
        letter->move(at.toPoint());
        repaint();
        ModuleAPI::ThePlatform().Sleep(FlightPauseMs);
    }
    letter->move(target);
}

void UC_PPK2::RemoveLetters() {
    // Later: the letter whose release arranged the word is still handling that release.
    for (QLabel* letter : letters) {
        // Hiding at once takes the letter off the board before the deferred deletion.
        letter->hide();
        letter->deleteLater();
    }
    letters.clear();
}

std::vector<QRect> UC_PPK2::Places() const {
    // Rectangles follow the order of letters, so an index into one is an index into the other.
    std::vector<QRect> places;
    for (const QLabel* letter : letters)
        places.push_back(letter->geometry());
    return places;
}

bool UC_PPK2::IsComplete() const {
    return ArrangeGame::IsComplete(Places());
}

bool UC_PPK2::IsCorrectWord() const {
    std::vector<ArrangeGame::Letter> read;
    // Each letter is read as its rectangle plus its text, and the rules judge their order against
    // the target word.
    for (const QLabel* letter : letters)
        read.push_back({letter->geometry(), letter->text()});
    return ArrangeGame::IsCorrectWord(read, rules.Target());
}

void UC_PPK2::Drag(QLabel* letter, const QPoint& within) {
    // Subtracting the grab point keeps the spot first pressed under the pointer: if a letter was
    // grabbed at (10, 20) and the pointer is now at (25, 20) in its own coordinates, it moves 15
    // to the right.
    QPoint to = letter->pos() + within - grabOffset;
    // Positions past an edge are pulled back to 5 pixels inside the board.
    if (to.y() < 0)
        to.setY(5);
    if (to.x() < 0)
        to.setX(5);
    if (to.x() + letter->width() > width())
        to.setX(width() - letter->width() - 5);
    if (to.y() + letter->height() > height())
        to.setY(height() - letter->height() - 5);
    letter->move(to);
}

void UC_PPK2::Drop(int index) {
    dragging = false;
    const int behind = ArrangeGame::SnapTarget(Places(), index);
    // SnapTarget gives the index of the letter to sit behind, or a negative value for none; the
    // dropped letter then takes that letter's top and its right edge as left.
    if (behind >= 0) {
        const QLabel* other = letters[static_cast<size_t>(behind)];
        letters[static_cast<size_t>(index)]->move(other->x() + other->width(), other->y());
    }
    // -1 matches no index, so no letter drags or drops again until the next press.
    draggedLetter = -1;
    if (IsComplete() && IsCorrectWord())
        WordArranged();
}

void UC_PPK2::ShowTip() {
    // ExecModal returns only after the tip is closed.
    FormTip tip(this);
    tip.SetMyWord(rules.Asked());
    ModuleAPI::ThePlatform().ExecModal(tip);
}

void UC_PPK2::WordArranged() {
    const quint32 round = rules.Round();
    rules.RecordRight();
    ClassPlaySound::Instance().SuceessSound();
    ShowTip();
    // If the round changed while the tip was open, the board does not move on.
    if (rules.Round() != round)
        return;
    NextWordOrEnd(rules);
}

void UC_PPK2::ShowHint() {
    if (!rules.Asked())
        return;
    // The hint is recorded, then the learner sees the same tip as after a win.
    rules.RecordHint();
    ShowTip();
}

bool UC_PPK2::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::find(letters.begin(), letters.end(), watched);
    // Only the letter labels are handled here; every other object goes to the base filter.
    if (found == letters.end())
        return GameBoard::eventFilter(watched, event);
    const int index = static_cast<int>(found - letters.begin());
    QLabel* letter = *found;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging = true;
        draggedLetter = index;
        // The grab point is in the letter's own coordinates, as Drag expects.
        grabOffset = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The pressed letter is raised so it is drawn above the others while it moves.
        letter->raise();
        return true;
    case QEvent::MouseMove:
        // The letter that took the press keeps the pointer until release, also when it runs ahead.
        if (dragging && draggedLetter == index)
            Drag(letter, static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        // A release counts only for the letter that took the press.
        if (draggedLetter == index)
            Drop(index);
        return true;
    default:
        return GameBoard::eventFilter(watched, event);
    }
}
