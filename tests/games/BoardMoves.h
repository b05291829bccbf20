#pragma once

#include <QString>

class ClassUnit;
class UC_PPK2;

// Adds a word to the unit, made up with a Chinese meaning when the dictionary lacks it; whether
// the unit took it.
bool AddUnitWord(ClassUnit& unit, const QString& spelling);
// Lays the arrange board's letters in one row in the order of the spelling and releases one, as
// a learner's drag would end.
void LayLettersInRow(UC_PPK2& board);
