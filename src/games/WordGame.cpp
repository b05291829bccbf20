/*
 * The shared rules over one unit: Start resets through Stop and the unit's test status, DrawNext
 * takes the next word from the unit, and every answer goes through Record, which first writes out
 * any held wrong answers. Round goes up on each Stop, and Start calls Stop too, so a cached
 * LookAlike or a wait started in an earlier game is left behind.
 */
#include "games/WordGame.h"

#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/LookAlike.h"

WordGame::WordGame() = default;
WordGame::~WordGame() = default;

void WordGame::Start(ClassUnit& newUnit) {
    // Stopping first raises the round and drops held wrong answers, so nothing from the previous
    // game is recorded against the new unit.
    Stop();
    unit = &newUnit;
    unit->InitTestStatus();
    asked = nullptr;
    answered = false;
    skipped = 0;
}

void WordGame::Stop() {
    ++round;
    held.clear();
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

void WordGame::HoldWrong() {
    if (asked)
        held.push_back(asked);
}

void WordGame::RecordHeld() {
    for (CWord* word : held)
        word->SetStatus(-1, -1);
    // Becomes true only when something was actually held, so IsOver never reports a game that had
    // no answers.
    answered = answered || !held.empty();
    held.clear();
}

void WordGame::Record(qint16 result, qint16 gameID) {
    if (!asked)
        return;
    // Held wrong answers are written before this one, so records keep the order in which the
    // answers were given.
    RecordHeld();
    asked->SetStatus(result, gameID);
    answered = true;
}

void WordGame::SkipAsked() {
    // Finished as far as the draw goes; the count of skipped words keeps it out of the score.
    asked->myTestedStatus = 1;
    ++skipped;
}

bool WordGame::Won() const {
    return unit && unit->CorrectNum() == unit->WordNum();
}

QString WordGame::Progress() const {
    // Worked numbers: WordNum 10, CorrectNum 6, skipped 2 gives "4 / 8".
    return unit ? QStringLiteral("%1 / %2").arg(unit->CorrectNum() - skipped).arg(unit->WordNum() - skipped)
                : QString();
}

const LookAlike& WordGame::Looks() {
    // Rebuilt whenever the round has moved on since it was built, so each game reads the unit
    // afresh.
    if (!looks || looksRound != round) {
        looks = std::make_unique<LookAlike>(*unit);
        looksRound = round;
    }
    return *looks;
}
