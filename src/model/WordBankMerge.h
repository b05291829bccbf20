#pragma once

#include "core/LoadResult.h"

#include <QSet>
#include <QString>
#include <QStringList>

class CWordBank;

// Standard courses (IDs up to 2000) from another word bank, an update or a newer installation,
// taken into the learner's own. What the learner made stays: custom courses, textbooks and units,
// the learning-record course, and every unit's score lines: a unit renamed keeps them when its
// words are the same, and a scored unit the incoming course lacks is kept in a textbook of its
// own. Courses are merged as text: no dictionary is needed and none is built; no course may be
// in use.
namespace WordBankMerge {

// Returns whether own changed.
bool TakeStandardCourses(CWordBank& own, CWordBank& incoming);
// Reads a word bank where it lies: the usual readers would find the learner's own copy first.
LoadResult LoadWordBankAt(const QString& path, CWordBank& bank);
// When the learner's word bank lives apart from the installation's (an installed package), the
// installation's standard courses, new or changed, are taken into it.
bool TakeInstalledCourses(CWordBank& own);
// The installation's standard courses as built, apart from any learner's word bank.
inline const QString StandardCoursesFile = QStringLiteral("/dat/wordbank.std");
// When a damaged or missing word bank gave no course at all, the standard courses start again
// from the installation's own copy (the damaged bytes are kept by whoever noted the damage). A
// bank nobody may read stays without courses: nothing may be written over it. Returns whether
// own changed.
bool StartAgainWhenNothingRead(CWordBank& own, const LoadResult& loaded);
// Course/textbook/unit of every unit of before with scores whose score lines the same course of
// after holds nowhere.
QStringList LostScores(const CWordBank& before, const CWordBank& after);
// The keys of the words every course's word lines name.
QSet<QString> WordKeys(const CWordBank& bank);

} // namespace WordBankMerge
