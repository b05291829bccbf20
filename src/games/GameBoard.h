#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;
class WordGame;
class cTransPictureBox;

// What the games window needs of a board, and what the boards share: the background, the
// rounded outline, the progress label, the right and wrong icons, the hover frame and the flight
// of a card onto a picture.
class GameBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize BoardSize{1000, 640};
    static constexpr int IconSize = 80;
    static constexpr int FlightTickMs = 20;
    static constexpr int FlightSteps = 10;

    GameBoard(const QString& background, const QString& progressColour, QWidget* parent);

    // Starts a game over the current unit and presents the first word.
    virtual void StartGame() = 0;
    // Stops the running work; an answer a wait left pending is never recorded afterwards.
    virtual void EndGame() = 0;
    // Presents the next word; false when none is left.
    virtual bool GetNextWord() = 0;
    // What the result window needs of the game just played.
    virtual const WordGame& Rules() const = 0;

    QLabel* ProgressLabel() const { return lblNUM; }
    cTransPictureBox* RightIcon() const { return iconRightAnswer; }
    cTransPictureBox* WrongIcon() const { return iconWrongAnswer; }
    cTransPictureBox* HoverFrame() const { return picBorder; }

signals:
    // Raised once when the game is over; won when every word was finished.
    void GameOver(bool retAns);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // After a start: the first word, or the end of a game whose words were all counted at once.
    void FirstWordOrEnd(const WordGame& rules);
    // After a right answer: the next word, or the end of the game.
    void NextWordOrEnd(const WordGame& rules);
    // A right pick: the card flies onto the target (the board takes no input meanwhile), the
    // word is read, the answer recorded, the next word shown. A game stopped during the flight or
    // the reading records nothing.
    void LandRightAnswer(QWidget* card, const QWidget* target, WordGame& rules);
    // Centres the right or the wrong icon on a widget and hides the other.
    void ShowIcon(bool right, const QWidget* on);
    void HideIcons();
    // Moves card in even steps until its bottom-left corner rests on the target's top-left
    // corner, waiting a tick between steps; false when stillOn() turned false meanwhile.
    bool FlyOnto(QWidget* card, const QWidget* target, const std::function<bool()>& stillOn);

    QLabel* lblNUM;
    cTransPictureBox* iconRightAnswer;
    cTransPictureBox* iconWrongAnswer;
    cTransPictureBox* picBorder;

private:
    QString backgroundName;
    QPixmap background;
};
