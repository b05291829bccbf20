/*
 * Sets up a throwaway install for fuzzing in a temporary directory, with the folders the program
 * expects. It points the program's data paths there and gives it one current learner with ID 1. A
 * single process-wide instance is created on first use. Reset restores the learner state between
 * inputs. Helpers write data files, scrambled unless the name is a plain one, and load a small
 * fixed dictionary and history.
 */
#include "FuzzInstall.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

FuzzInstall::FuzzInstall() {
    for (const char* folder : {"dat", "usrdat", "tmp", "DEBUG/usrdic"})
        QDir().mkpath(Path(QString::fromLatin1(folder)));
    Reset();
}

// One instance per process, built on the first call.
FuzzInstall& TheFuzzInstall() {
    static FuzzInstall install;
    return install;
}

QString FuzzInstall::Path(const QString& relative) const {
    return dir.path() + QLatin1Char('/') + relative;
}

void FuzzInstall::WriteData(const QString& relative, const QByteArray& plain) const {
    QByteArray bytes = plain;
    if (!ModuleCrpt::IsPlainName(relative))
        ModuleCrpt::Scramble(bytes);
    QFile file(Path(relative));
    // Unlike WriteRaw, a failed open is silently ignored.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void FuzzInstall::WriteRaw(const QString& relative, const QByteArray& bytes) const {
    QFile file(Path(relative));
    // Aborts on any failure, so a fuzz run never continues with a missing or partial file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        abort();
}

QByteArray FuzzInstall::SmallHistory() {
    return "1767268800 APPLE 0 1\n1767355200 PEAR 4 0\n1767441600 APPLE 2 1\n1767441700 KIWI 1 1\n";
}

void FuzzInstall::WriteSmallHistory() const {
    WriteRaw(QStringLiteral("usrdat/History-1.txt"), SmallHistory());
}

void FuzzInstall::Reset() const {
    ModuleDB2::ResetProgramState();
    // The application path must be set before InitDataPaths, which builds the data paths from it.
    DataPaths::AppPath = dir.path();
    DataPaths::InitDataPaths();
    ModuleDB2::CreateLearners();
    ModuleDB2::Learners[0]->userID = 1;
    // The first learner is made the current user; code reading user data depends on it.
    ModuleDB2::CurrUser = ModuleDB2::Learners[0].get();
}

void FuzzInstall::LoadSmallDictionary() const {
    // A header and eight standard entries, built once. The user dictionary written next has one
    // entry.
    static const QByteArray dictionary =
        "@ KALMIR DIC100\n@ 12.0\n@ 0\n@ 0\n@ 0\n"
        "apple # APPLE # \xC6\xBB\xB9\xFB # / 'apl /\nbanana # BANANA # banana # //\n"
        "pear # PEAR # pear # //\nlemon # LEMON # lemon # //\ncat # CAT # cat # //\n"
        "dog # DOG # dog # //\nred # RED # red # //\nice-cream # ICECREAM # ice # //\n";
    WriteData(QStringLiteral("dat/stddic.dic"), dictionary);
    WriteData(QStringLiteral("dat/usrdic.dic"), "kiwi # kiwi\n");
    // Replaced before loading, so no words from an earlier dictionary carry over.
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    ModuleDB2::TheDictionary->LoadSysDic();
}
