#include "games/WordGame.h"

#include "model/CWord.h"
#include "model/ClassUnit.h"

void WordGame::Start(ClassUnit& newUnit) {
    ++round;
    unit = &newUnit;
    unit->InitTestStatus();
    asked = nullptr;
    answered = false;
}

qint16 WordGame::DrawNext() {
    asked = nullptr;
    if (!unit)
        return -1;
    CWord* word = nullptr;
    const qint16 index = unit->GetTestWord2(word);
    if (index >= 0)
        asked = word;
    return index;
}

void WordGame::Record(qint16 result, qint16 gameID) {
    if (!asked)
        return;
    asked->SetStatus(result, gameID);
    answered = true;
}

bool WordGame::Won() const {
    return unit && unit->CorrectNum() == unit->WordNum();
}

QString WordGame::Progress() const {
    return unit ? QStringLiteral("%1 / %2").arg(unit->CorrectNum()).arg(unit->WordNum()) : QString();
}
