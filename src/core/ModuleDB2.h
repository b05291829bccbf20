#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>

class CWord;
class ClassBook;
class ClassDBdictionary;
class ClassUnit;
class ClassUser;
class CSeries;
class CWordBank;

// Program-wide state shared by every screen, and the data paths of the installation folder.
namespace ModuleDB2 {

// The installation folder (the program file's folder), without a trailing separator.
extern QString AppPath;
// The installation folder followed by a relative path such as "/dat/stddic.dic".
QString DataPath(const QString& relative);

extern QString StdDicPath;
extern QString UsrDicPath;
extern QString UserNamePath;
void InitDataPaths();

extern std::array<std::unique_ptr<ClassUser>, 3> Learners;
// The signed-in learner, or the fresh learner before sign-in; null after release.
extern ClassUser* CurrUser;
// Makes CurrUser a fresh learner with initial values (the state before sign-in).
void SetFreshCurrUser();

// Writes the learners file with all three learners; returns whether it was written.
bool SaveUsers();
// Fills the three learners from the learners file; an entry that cannot be read gets the
// default learner of its position.
void LoadUsers();
// Creates the three learners with initial values.
void CreateLearners();

extern std::unique_ptr<ClassDBdictionary> TheDictionary;
extern std::unique_ptr<CWordBank> TheWordBank;
extern CSeries* CurrSeries;
extern ClassBook* CurrBook;
extern ClassUnit* CurrUnit;
extern CWord* CurrWord;
extern qint16 CurrWordIndex;
extern qint16 CurrTestMode;

// The games window installs what shows the new points; without it nothing happens.
extern std::function<void()> GameBarRefresher;
void RefreshGameBar();

// Releases every object of the program-wide state (shutdown, and between tests).
void ReleaseProgramState();

} // namespace ModuleDB2
