/*
 * Draws each asked word with four choices from its unit, skipping words without a recording while
 * listening, and checks a pick by comparing spellings.
 */
#include "games/ChoiceGame.h"

#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/LookAlike.h"

bool ChoiceGame::DrawWord() {
    for (;;) {
        const qint16 index = DrawNext();
        if (index < 0)
            return false;
        if (listening && !asked->bCanRead()) {
            SkipAsked();
            continue;
        }
        const LookAlike& shown = Looks();
        std::array<qint32, ChoiceCount> places{};
        // The filter passes only words not alike to the asked one, and the unit fills the four
        // places with word IDs.
        unit->GetAnsArr(index, places, [&shown, index](qint32 other) { return !shown.Alike(index, other); });
        for (int i = 0; i < ChoiceCount; ++i) {
            // An ID the unit cannot resolve leaves that place null, which Choice and IsRight treat
            // as no word.
            if (!unit->GetWordByID(places[i], choices[i]))
                choices[i] = nullptr;
        }
        return true;
    }
}

CWord* ChoiceGame::Choice(int place) const {
    return place >= 0 && place < ChoiceCount ? choices[place] : nullptr;
}

bool ChoiceGame::IsRight(int place) const {
    const CWord* choice = Choice(place);
    return asked && choice && choice->UserEn == asked->UserEn;
}
