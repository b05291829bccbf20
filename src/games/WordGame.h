#pragma once

#include <QString>

#include <memory>
#include <vector>

class CWord;
class ClassUnit;
class LookAlike;

// What the rules of every board share: a game over a unit, the word asked, the record of each
// answer, the end of the game, and a round number that changes whenever a game starts or stops,
// which a board compares after a wait before it records anything.
class WordGame {
public:
    WordGame();
    ~WordGame();

    // A new game over the unit, every word untested.
    void Start(ClassUnit& unit);
    // Ends the game; an answer still waiting to be recorded is dropped.
    void Stop();
    quint32 Round() const { return round; }

    CWord* Asked() const { return asked; }
    // The game has had answers and no word is left: it is over.
    bool IsOver() const { return answered && !asked; }
    void RecordRight() { Record(1); }
    void RecordWrong() { Record(-1); }
    // A wrong answer to the word asked now, recorded by RecordHeld after its pause, or before
    // the next answer when that comes first; dropped when the game stops meanwhile.
    void HoldWrong();
    void RecordHeld();
    bool Won() const;
    // Words taken out of the draw without being asked.
    qint32 Skipped() const { return skipped; }
    // Finished words " / " words to ask.
    QString Progress() const;

protected:
    // Makes the next word of the draw the asked one, with its position in the unit; -1 and no
    // word asked when none is left.
    qint16 DrawNext();
    // An answer in the current game mode, or in gameID's.
    void Record(qint16 result, qint16 gameID = -1);
    // What the cards of the unit show (meanings, pictures), read once a game.
    const LookAlike& Looks();
    // The asked word leaves the draw unasked: no points, no level, no part of the score.
    void SkipAsked();

    ClassUnit* unit = nullptr;
    CWord* asked = nullptr;

private:
    std::vector<CWord*> held;
    std::unique_ptr<LookAlike> looks;
    quint32 looksRound = 0;
    qint32 skipped = 0;
    bool answered = false;
    quint32 round = 0;
};
