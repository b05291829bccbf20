#pragma once

#include <QString>

#include <array>

class CWord;
class ClassUnit;

// The rules of the boards that ask one word against four choices (modes 0, 1 and 3): the draw of
// the next word and its choices, the check of a pick, the record of each answer. The boards only
// paint, animate and forward clicks.
class ChoiceGame {
public:
    static constexpr int ChoiceCount = 4;

    // Listening: a word without a recording is counted right without being asked.
    void SetListening(bool on) { listening = on; }
    bool IsListening() const { return listening; }

    // A new game over the unit, every word untested.
    void Start(ClassUnit& unit);
    // Ends the game; an answer still waiting to be recorded is dropped.
    void Stop();
    // Draws the next word and its choices; false when no word is left to ask.
    bool DrawWord();
    // The game has had answers and no word is left: it is over.
    bool IsOver() const { return answered && !asked; }

    CWord* Asked() const { return asked; }
    // The word at a place; null for a place a unit of fewer than four words cannot fill.
    CWord* Choice(int place) const;
    // Spellings compare exactly: two words spelled alike are both right.
    bool IsRight(int place) const;
    void RecordRight();
    void RecordWrong();
    bool Won() const;
    // Finished words " / " words of the unit.
    QString Progress() const;
    // Changes whenever a game starts or stops: a board that waited compares it before it records.
    quint32 Round() const { return round; }

private:
    void Record(qint16 result);

    ClassUnit* unit = nullptr;
    CWord* asked = nullptr;
    std::array<CWord*, ChoiceCount> choices{};
    bool listening = false;
    bool answered = false;
    quint32 round = 0;
};
