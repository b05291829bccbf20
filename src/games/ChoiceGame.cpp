#include "games/ChoiceGame.h"

#include "model/CWord.h"
#include "model/ClassUnit.h"

bool ChoiceGame::DrawWord() {
    for (;;) {
        const qint16 index = DrawNext();
        if (index < 0)
            return false;
        if (listening && !asked->bCanRead()) {
            SkipAsked();
            continue;
        }
        std::array<qint32, ChoiceCount> places{};
        unit->GetAnsArr(index, places);
        for (int i = 0; i < ChoiceCount; ++i) {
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
