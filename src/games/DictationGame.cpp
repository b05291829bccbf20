/*
 * Decides when dictation typing is checked and scores it: a right spelling records one right
 * answer, and a wrong one records a wrong answer plus a reveal.
 */
#include "games/DictationGame.h"

#include "core/ModulePubFunc.h"
#include "model/CWord.h"

bool DictationGame::ChecksOnRelease(const QString& typed, bool enter, bool automatic) const {
    if (enter)
        return true;
    if (!automatic || !asked)
        return false;
    const QString t = ModulePubFunc::TrimSpaces(typed);
    // Checks as soon as the trimmed typing reaches the spelling's length, so a typo is caught
    // without Enter.
    return t.size() >= asked->UserEn.size() || t == asked->UserEn;
}

DictationGame::Check DictationGame::CheckSpelling(const QString& typed) {
    const QString t = ModulePubFunc::TrimSpaces(typed);
    if (t.isEmpty() || !asked)
        return Check::Empty;
    if (t == asked->UserEn) {
        RecordRight();
        return Check::Right;
    }
    RecordWrong();
    Reveal();
    return Check::Wrong;
}
