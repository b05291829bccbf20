#pragma once

#include "games/WordGame.h"

#include <array>

// The rules of the boards that ask one word against four choices (modes 0, 1 and 3): the draw of
// the next word and its choices, and the check of a pick. The boards only paint, animate and
// forward clicks. No other choice shows the asked word's meaning or picture.
class ChoiceGame : public WordGame {
public:
    static constexpr int ChoiceCount = 4;

    // Listening: a word without a recording cannot be asked and is skipped.
    void SetListening(bool on) { listening = on; }
    bool IsListening() const { return listening; }

    // Listening, and every word of the unit was skipped for want of a recording: nothing to play.
    bool NothingToHear() const { return listening && !asked && !IsOver() && Skipped() > 0; }

    // Draws the next word and its choices; false when no word is left to ask.
    bool DrawWord();
    // The word at a place; null for a place a unit of fewer than four words cannot fill.
    CWord* Choice(int place) const;
    // Spellings compare exactly: two words spelled alike are both right.
    bool IsRight(int place) const;

private:
    std::array<CWord*, ChoiceCount> choices{};
    bool listening = false;
};
