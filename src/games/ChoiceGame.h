#pragma once

#include "games/WordGame.h"

#include <array>

// The rules of the boards that ask one word against four choices (modes 0, 1 and 3): the draw of
// the next word and its choices, and the check of a pick. The boards only paint, animate and
// forward clicks.
class ChoiceGame : public WordGame {
public:
    static constexpr int ChoiceCount = 4;

    // Listening: a word without a recording cannot be asked and is skipped.
    void SetListening(bool on) { listening = on; }
    bool IsListening() const { return listening; }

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
