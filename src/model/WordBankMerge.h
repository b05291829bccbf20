#pragma once

class CWordBank;

// Standard courses (IDs up to 2000) from another word bank, an update or a newer installation,
// taken into the learner's own. What the learner made stays: custom courses, textbooks and units,
// the learning-record course, and every unit's score lines where the unit is still there. Courses
// are merged as text: no dictionary is needed and none is built; no course may be in use.
namespace WordBankMerge {

// Returns whether own changed.
bool TakeStandardCourses(CWordBank& own, CWordBank& incoming);
// When the learner's word bank lives apart from the installation's (an installed package), the
// installation's standard courses, new or changed, are taken into it.
bool TakeInstalledCourses(CWordBank& own);

} // namespace WordBankMerge
