#pragma once

#include "games/WordGame.h"

#include <QString>

// The rules of dictation (mode 6): when typing is checked, and what a check records.
class DictationGame : public WordGame {
public:
    enum class Check { Empty, Right, Wrong };

    bool DrawWord() { return DrawNext() >= 0; }
    // Whether a key release checks the typing: Enter always; in automatic mode also as soon as
    // the typing is as long as the spelling, or equals it.
    bool ChecksOnRelease(const QString& typed, bool enter, bool automatic) const;
    // Checks the typing (its spaces at both ends ignored, letter case counts). A wrong spelling
    // records a wrong answer and reveals the word, which records another.
    Check CheckSpelling(const QString& typed);
    // Shows the answer: a wrong answer.
    void Reveal() { Record(2); }
};
