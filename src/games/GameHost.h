#pragma once

#include <QString>

class ClassUnit;
class ClassUser;

// The rules of the games window that no board owns: leaving a game early and the level sequence.
namespace GameHost {

// Ends the games window instead of starting a mode.
constexpr int CloseWindow = -1;

// Leaving asks only while some words, but not all, wait to be made good after a wrong answer.
bool AsksBeforeLeaving(const ClassUnit& unit);
QString LeavingQuestion(const ClassUnit& unit);
// The coin an early exit costs; the last coin is never taken.
void TakeLeavingCoin(ClassUser& learner);
// The mode 下一关 starts after a game of mode: the next one, and after the last the first mode
// below full score; CloseWindow when all are full and the game was won.
int NextLevel(int mode, const ClassUnit& unit, bool won);

} // namespace GameHost
