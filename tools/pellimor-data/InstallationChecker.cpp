/*
 * Loads an installation or a learner's folder the way the program does, without writing, and
 * tallies into Figures what a learner would meet. Run switches writes off, resets the program's
 * global state, locates the folders, then loads users, the dictionary, each learner's files, the
 * media, the word bank, its courses and the standard courses in turn. Only an unloadable
 * dictionary or word bank ends the run early with false. Any other fault is counted, and it is
 * listed in Figures.problems for Print to show. IsUsable then judges the counts alone.
 */
#include "InstallationChecker.h"

#include "listening/ReadAlongJudge.h"

#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "model/LearnerFiles.h"
#include "model/LookAlike.h"
#include "model/WordBankMerge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

using namespace ModulePubFunc;

namespace {

// The learner's own picture wins over the built-in one, as on the card.
QString PicturePath(const QString& key) {
    // Keys are in WordKey form; both folders hold .enp files under the same name.
    const QString own = DataPaths::DataPath(QStringLiteral("/usrpic/") + key + QStringLiteral(".enp"));
    return FileExists(own) ? own : DataPaths::DataPath(QStringLiteral("/pics/") + key + QStringLiteral(".enp"));
}

} // namespace

bool InstallationChecker::Run(Figures& figures) const {
    // A check reads; even a file it finds damaged stays as it is.
    DataPaths::WritesAllowed = false;
    ModuleDB2::ResetProgramState();
    if (!FindFolders(figures))
        return false;
    // InitDataPaths runs only after FindFolders has set AppPath and the learner's path.
    DataPaths::InitDataPaths();
    ModuleDB2::SetFreshCurrUser();
    Report(ModuleDB2::LoadUsers(), figures);
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    const LoadResult dictionary = ModuleDB2::TheDictionary->LoadSysDic();
    // The dictionary failing counts as one damaged file and ends the run, since media and course
    // checks both need it.
    if (!dictionary) {
        figures.problems << QStringLiteral("the system dictionary cannot be loaded: ") + dictionary.Describe();
        ++figures.damagedFiles;
        return false;
    }
    figures.words = ModuleDB2::TheDictionary->WordCount();
    const QList<LoadResult::Fault>& rejected = ModuleDB2::TheDictionary->RejectedUserLines();
    // Each rejected user line is listed with its number; the user dictionary's own result is
    // reported separately below.
    figures.rejectedUserLines = static_cast<qint32>(rejected.size());
    for (const LoadResult::Fault& line : rejected)
        figures.problems << QStringLiteral("user dictionary line %1 rejected: %2").arg(line.line).arg(line.reason);
    Report(ModuleDB2::TheDictionary->UserDictionaryResult(), figures);
    CheckLearners(figures);
    CheckMedia(figures);
    ModuleDB2::TheWordBank = std::make_unique<CWordBank>();
    const LoadResult bank = ModuleDB2::TheWordBank->LoadSeriesList();
    // Reported before the test, so an unloadable bank counts toward damagedFiles when its result
    // is marked damaged, and its description is also listed.
    Report(bank, figures);
    if (!bank) {
        figures.problems << QStringLiteral("the word bank cannot be loaded: ") + bank.Describe();
        return false;
    }
    CheckCourses(figures);
    Report(ModuleDB2::TheWordBank->ContentFaults(), figures);
    // What the program starts again from when a damaged word bank leaves it no course.
    CWordBank standard;
    // The standard courses are loaded into a local bank only to report damage; nothing else is
    // checked in them.
    Report(WordBankMerge::LoadWordBankAt(DataPaths::AppPath + WordBankMerge::StandardCoursesFile, standard), figures);
    return true;
}

void InstallationChecker::Report(const LoadResult& result, Figures& figures) {
    // A file counts once however many faults it has. A file with 3 faults adds 1 to damagedFiles
    // and 3 problem lines.
    if (!result.IsDamaged())
        return;
    ++figures.damagedFiles;
    for (const LoadResult::Fault& fault : result.Faults())
        figures.problems << QStringLiteral("damaged: ") + LoadResult::Describe(result.File(), fault);
}

bool InstallationChecker::FindFolders(Figures& figures) const {
    const QString given = QDir::cleanPath(QDir(folder).absolutePath());
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A folder with a dat subfolder is an installation, and the learner's folder is then chosen
    // from the per-user application data location.
    if (QFileInfo(given + QStringLiteral("/dat")).isDir()) {
        // An installation: the learner's files are where the program would write them.
        DataPaths::AppPath = given;
        DataPaths::ChooseUserPath(userFolder);
        return true;
    }
    // A learner's own folder: the installation is the one this tool belongs to.
    DataPaths::AppPath = DataPaths::InstallationOf(QCoreApplication::applicationDirPath());
    DataPaths::UserPath = given;
    if (QFileInfo(DataPaths::AppPath + QStringLiteral("/dat")).isDir())
        return true;
    figures.problems << QStringLiteral("%1 is neither an installation (no dat folder) nor a learner's folder of an "
                                       "installation found at %2")
                            .arg(QDir::toNativeSeparators(given), QDir::toNativeSeparators(DataPaths::AppPath));
    return false;
}

void InstallationChecker::CheckLearners(Figures& figures) const {
    for (const auto& learner : ModuleDB2::Learners) {
        // Three files per learner, each reported through Report like any other load.
        Report(learner->LoadUserWordStatus(), figures);
        Report(LearnerFiles::CheckReadAlong(learner->userID), figures);
        Report(LearnerFiles::CheckHistory(learner->userID), figures);
    }
}

void InstallationChecker::CheckMedia(Figures& figures) const {
    QStringList words;
    ModuleDB2::TheDictionary->ADDAllWordToList(words);
    ReadAlongJudge& judge = ReadAlongJudge::Shared();
    // Readiness is read once. When the recogniser is not ready, no word is tested for spelling and
    // unspellable stays 0.
    const bool listening = judge.IsReady();
    for (const QString& written : words) {
        if (listening && !judge.CanSpell(written)) {
            ++figures.unspellable;
            figures.problems << QStringLiteral("跟读 cannot spell: %1").arg(written);
        }
        const QString key = WordKey(written);
        // A word without a recording is listed by name; a word without a picture is only counted.
        if (!FileExists(DataPaths::VoicePath(key))) {
            ++figures.withoutRecording;
            figures.problems << QStringLiteral("no recording: %1").arg(written);
        }
        if (!FileExists(PicturePath(key)))
            ++figures.withoutPicture;
    }
}

void InstallationChecker::CheckCourses(Figures& figures) const {
    CWordBank& bank = *ModuleDB2::TheWordBank;
    figures.courses = bank.SeriesNum();
    CSeries* series = nullptr;
    // Each loop ends at the first index whose Get call returns false, so items are visited from 0
    // upward until one is not found.
    for (qint32 s = 0; bank.GetSeriesByIndex(s, series); ++s) {
        series->ValidUnitNum(); // builds the course
        ClassBook* book = nullptr;
        for (qint32 b = 0; series->GetBookByID(b, book); ++b) {
            ++figures.books;
            ClassUnit* unit = nullptr;
            for (qint32 u = 0; book->GetUnitbyID(u, unit); ++u) {
                ++figures.units;
                figures.unitWords += unit->WordNum();
                // HeldNum counts the unit's lines that are not in the dictionary, and each of them
                // is listed with its course, book and unit.
                figures.unknownWords += unit->HeldNum();
                for (const QString& held : unit->HeldLines())
                    figures.problems << QStringLiteral("%1 / %2 / %3: not in the dictionary: %4")
                                            .arg(series->SeriesName, book->BookName, unit->UnitName, held);
                CheckLookAlike(QStringLiteral("%1 / %2 / %3").arg(series->SeriesName, book->BookName, unit->UnitName),
                                      *unit, figures);
                // A unit of 3 words is counted as unplayable and reported as "only 3 words".
                if (unit->WordNum() < 4) {
                    ++figures.unplayableUnits;
                    figures.problems << QStringLiteral("%1 / %2 / %3: only %4 words")
                                            .arg(series->SeriesName, book->BookName, unit->UnitName)
                                            .arg(unit->WordNum());
                }
            }
        }
    }
}

void InstallationChecker::CheckLookAlike(const QString& where, const ClassUnit& unit, Figures& figures) {
    const LookAlike looks(unit);
    QStringList sharedPicture;
    QStringList sharedMeaning;
    CWord* word = nullptr;
    CWord* other = nullptr;
    // Each unordered pair is compared once (j starts at i + 1), so a unit of 5 words makes 10
    // comparisons.
    for (qint32 i = 0; unit.GetWordByID(i, word); ++i) {
        for (qint32 j = i + 1; unit.GetWordByID(j, other); ++j) {
            const QString pair = word->UserEn + QStringLiteral(" and ") + other->UserEn;
            if (looks.SamePicture(i, j))
                sharedPicture << pair;
            if (looks.SameMeaning(i, j))
                sharedMeaning << pair + QStringLiteral(" (") + LookAlike::ShownMeaning(*word) + QStringLiteral(")");
        }
    }
    if (!sharedPicture.isEmpty()) {
        // A unit is counted once however many pairs share a picture, and all its pairs go on one
        // problem line.
        ++figures.unitsSharingAPicture;
        figures.problems << QStringLiteral("%1: the same picture for %2").arg(where, sharedPicture.join(QStringLiteral(", ")));
    }
    if (!sharedMeaning.isEmpty()) {
        ++figures.unitsSharingAMeaning;
        figures.problems << QStringLiteral("%1: the same meaning for %2").arg(where, sharedMeaning.join(QStringLiteral(", ")));
    }
}

void InstallationChecker::Print(const Figures& f) {
    for (const QString& p : f.problems)
        std::printf("problem: %s\n", qPrintable(p));
    std::printf("words: %d\n", f.words);
    std::printf("rejected user dictionary lines: %d\n", f.rejectedUserLines);
    std::printf("courses: %d, textbooks: %d, units: %d, unit words: %d\n", f.courses, f.books, f.units,
                f.unitWords);
    std::printf("units with fewer than 4 words: %d\n", f.unplayableUnits);
    std::printf("word bank words missing from the dictionary: %d\n", f.unknownWords);
    std::printf("words without recording: %d\n", f.withoutRecording);
    std::printf("words without picture: %d (%.1f%% have one)\n", f.withoutPicture,
                f.words ? 100.0 * (f.words - f.withoutPicture) / f.words : 0.0);
    std::printf("units where two words show the same picture: %d\n", f.unitsSharingAPicture);
    std::printf("units where two words show the same meaning: %d\n", f.unitsSharingAMeaning);
    std::printf("words 跟读 cannot spell: %d\n", f.unspellable);
    std::printf("damaged files: %d\n", f.damagedFiles);
}

bool InstallationChecker::IsUsable(const Figures& f) {
    // Missing recordings, missing pictures, unspellable words and rejected user lines are listed
    // and counted, but they leave a folder usable.
    return f.unplayableUnits == 0 && f.unknownWords == 0 && f.damagedFiles == 0 && f.unitsSharingAPicture == 0 &&
           f.unitsSharingAMeaning == 0;
}
