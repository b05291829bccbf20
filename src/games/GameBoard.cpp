/*
 * Base widget for the game boards: a rounded board painted with its background art, a progress
 * label, right and wrong icons, and the steps every game shares. Subclasses supply GetNextWord.
 * FirstWordOrEnd and NextWordOrEnd call it, and when no word remains they end the game and emit
 * GameOver with whether the rules count it as won. LandRightAnswer animates a picked card onto its
 * target and records the right answer only if the rules' round has not changed meanwhile.
 */
#include "games/GameBoard.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "games/WordGame.h"
#include "model/CWord.h"
#include "widgets/Artwork.h"
#include "widgets/RoundedClip.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

cTransPictureBox* MakeIcon(QWidget* parent, const QString& art) {
    auto* icon = new cTransPictureBox(parent);
    icon->SetPicture(Artwork::Render(art, QSize(GameBoard::IconSize, GameBoard::IconSize)));
    icon->hide();
    return icon;
}

} // namespace

GameBoard::GameBoard(const QString& backgroundArt, const QString& progressColour, QWidget* parent)
    : QWidget(parent), lblNUM(MakeTextLabel(this, QString(), Fonts::SimSun(), 15.75, progressColour)),
      iconRightAnswer(MakeIcon(this, QStringLiteral("game_right"))),
      iconWrongAnswer(MakeIcon(this, QStringLiteral("game_wrong"))), picBorder(new cTransPictureBox(this)),
      backgroundName(backgroundArt) {
    resize(BoardSize);
    setMouseTracking(true);
    lblNUM->move(16, 8);
    picBorder->hide();
}

void GameBoard::resizeEvent(QResizeEvent*) {
    ClipToRoundedRect(*this, qRound(width() / 60.0));
    // Rendered at the new size here, so paintEvent only draws the stored pixmap.
    background = Artwork::Render(backgroundName, size());
}

void GameBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, background);
}

void GameBoard::FirstWordOrEnd(const WordGame& rules) {
    // At the start a board may get no word while the game is not over, for example when every word
    // was skipped; then no GameOver is emitted.
    if (!GetNextWord() && rules.IsOver()) {
        EndGame();
        emit GameOver(rules.Won());
    }
}

void GameBoard::NextWordOrEnd(const WordGame& rules) {
    if (!GetNextWord()) {
        EndGame();
        emit GameOver(rules.Won());
    }
}

void GameBoard::LandRightAnswer(QWidget* card, const QWidget* target, WordGame& rules) {
    // The round is captured so that, after the flight and again after the reading, a game
    // restarted or ended meanwhile records nothing.
    const quint32 round = rules.Round();
    setEnabled(false);
    if (!FlyOnto(card, target, [&rules, round] { return rules.Round() == round; }))
        return;
    setEnabled(true);
    rules.Asked()->ReadMe(1, false);
    if (rules.Round() != round)
        return;
    rules.RecordRight();
    NextWordOrEnd(rules);
}

void GameBoard::ShowIcon(bool right, const QWidget* on) {
    cTransPictureBox* shown = right ? iconRightAnswer : iconWrongAnswer;
    cTransPictureBox* other = right ? iconWrongAnswer : iconRightAnswer;
    shown->move(on->geometry().center() - QPoint(shown->width() / 2, shown->height() / 2));
    shown->show();
    shown->raise();
    other->hide();
}

void GameBoard::HideIcons() {
    iconRightAnswer->hide();
    iconWrongAnswer->hide();
}

bool GameBoard::FlyOnto(QWidget* card, const QWidget* target, const std::function<bool()>& stillOn) {
    // The card lands with its bottom edge on the target's top, aligned with the target's left
    // edge.
    const QPointF landing(target->x(), target->y() - card->height());
    const QPointF step = (landing - QPointF(card->pos())) / FlightSteps;
    QPointF at(card->pos());
    card->raise();
    // The steps are even, so the card lands after FlightSteps ticks; the bound only guards
    // against a step that rounding makes never quite arrive.
    for (int tick = 0; tick < 2 * FlightSteps; ++tick) {
        const QPointF left = landing - at;
        if (std::abs(step.x()) > std::abs(left.x()) || std::abs(step.y()) > std::abs(left.y()) ||
            (step.isNull()))
            break;
        at += step;
        card->move(at.toPoint());
        ModuleAPI::ThePlatform().Wait(FlightTickMs);
        if (!stillOn())
            return false;
    }
    card->move(landing.toPoint());
    return true;
}
