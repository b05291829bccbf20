#include "games/ChoiceGame.h"

#include "model/CWord.h"
#include "model/ClassUnit.h"

void ChoiceGame::Start(ClassUnit& newUnit) {
    ++round;
    unit = &newUnit;
    unit->InitTestStatus();
    asked = nullptr;
    choices.fill(nullptr);
    answered = false;
}

void ChoiceGame::Stop() {
    ++round;
}

bool ChoiceGame::DrawWord() {
    asked = nullptr;
    if (!unit)
        return false;
    for (;;) {
        CWord* word = nullptr;
        const qint16 index = unit->GetTestWord2(word);
        if (index < 0) {
            asked = nullptr;
            return false;
        }
        std::array<qint32, ChoiceCount> places{};
        unit->GetAnsArr(index, places);
        asked = word;
        if (listening && !word->bCanRead()) {
            Record(1);
            continue;
        }
        for (int i = 0; i < ChoiceCount; ++i) {
            choices[i] = nullptr;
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

void ChoiceGame::Record(qint16 result) {
    if (!asked)
        return;
    asked->SetStatus(result, -1);
    answered = true;
}

void ChoiceGame::RecordRight() {
    Record(1);
}

void ChoiceGame::RecordWrong() {
    Record(-1);
}

bool ChoiceGame::Won() const {
    return unit && unit->CorrectNum() == unit->WordNum();
}

QString ChoiceGame::Progress() const {
    return unit ? QStringLiteral("%1 / %2").arg(unit->CorrectNum()).arg(unit->WordNum()) : QString();
}
