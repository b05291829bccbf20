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

// Program-wide state shared by every screen: the learners, the word data, the current selection,
// and the hooks through which the model reaches services of higher layers.
namespace ModuleDB2 {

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

// The sound player installs what reads a word key aloud; without it words stay silent.
extern std::function<void(const QString& key, qint16 times, bool async)> WordReader;
void ReadWordAloud(const QString& key, qint16 times, bool async);

// Back to the state before start-up: every object released, every selection and hook cleared.
// Start-up, shutdown and the tests use it.
void ResetProgramState();

} // namespace ModuleDB2
