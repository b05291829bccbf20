#pragma once

#include "core/LoadResult.h"

#include <QList>
#include <QSet>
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
// Fills the three learners from the learners file. An entry that is missing gets the default
// learner of its position; one whose ID line is damaged keeps its data and gets a free ID.
LoadResult LoadUsers();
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
// Cards per group of the card wall: 4, 6, 9 or 12; the wall selects 6 each time it opens.
extern qint16 WordsPerGroup;

// The games window installs what shows the new points; without it nothing happens.
extern std::function<void()> GameBarRefresher;
void RefreshGameBar();

// The sound player installs what reads a word key aloud; without it words stay silent.
extern std::function<void(const QString& key, qint16 times, bool async)> WordReader;
void ReadWordAloud(const QString& key, qint16 times, bool async);

// A data file that did not load cleanly, and where the copy of its bytes is kept ("" when no
// copy could be made).
struct DamagedFile {
    LoadResult result;
    QString copy;
};
// The damaged files of this run that the learner has not been told about yet.
extern QList<DamagedFile> DamagedFiles;
// Keeps a copy of a damaged file before anything writes it again, and notes it; a file that
// loaded cleanly or is missing is left alone. A file that could not be read at all is noted
// once for as long as it stays as it is, and nothing writes over it in this run.
void NoteDamagedFile(const LoadResult& result);

// What the learner has been told this run and is not to be told again (by a name of the
// telling screen's choosing).
extern QSet<QString> ToldOnce;

// Back to the state before start-up: every object released, every selection and hook cleared.
// Start-up, shutdown and the tests use it.
void ResetProgramState();

} // namespace ModuleDB2
