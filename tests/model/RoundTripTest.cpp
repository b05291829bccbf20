/*
 * Checks that a full save and reload of the program's data loses nothing and that saving is
 * stable. ExpectRoundTrip loads everything, changes word status and unit scores, saves, and dumps
 * the state to text. It then resets the program, loads again and compares the dumps. Next it saves
 * over two more loads and requires the word bank file to come out the same byte for byte. The two
 * tests run this on the packaged installation's files and on a generated 300-course bank.
 */
#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Loads everything a run loads, with every course built.
void LoadAll() {
    ModuleDB2::CreateLearners();
    ModuleDB2::LoadUsers();
    // Learner 1 becomes the signed-in learner; that learner's word status is loaded after the
    // system dictionary.
    ModuleDB2::CurrUser = ModuleDB2::Learners[1].get();
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    ASSERT_TRUE(ModuleDB2::TheDictionary->LoadSysDic());
    ModuleDB2::CurrUser->LoadUserWordStatus();
    ModuleDB2::TheWordBank = std::make_unique<CWordBank>();
    ASSERT_TRUE(ModuleDB2::TheWordBank->LoadSeriesList());
    CSeries* course = nullptr;
    // GetSeriesByIndex returns false past the last course, which ends the loop.
    for (qint32 i = 0; ModuleDB2::TheWordBank->GetSeriesByIndex(i, course); ++i)
        course->ValidUnitNum();
}

// Everything that must survive a save: courses, textbooks, units with their three status slots
// and words, the learners and the signed-in learner's word status.
QString Dump() {
    QString text;
    CSeries* course = nullptr;
    for (qint32 i = 0; ModuleDB2::TheWordBank->GetSeriesByIndex(i, course); ++i) {
        text += QStringLiteral("C %1 %2 %3\n").arg(course->SeriesID).arg(course->SeriesName, course->SeriesDesc);
        ClassBook* book = nullptr;
        for (qint32 b = 0; course->GetBookByID(b, book); ++b) {
            text += QStringLiteral(" B %1\n").arg(book->BookName);
            ClassUnit* unit = nullptr;
            for (qint32 u = 0; book->GetUnitbyID(u, unit); ++u) {
                text += QStringLiteral("  U %1 %2 %3 %4\n")
                            .arg(unit->UnitName, unit->GetUnitStatus(0), unit->GetUnitStatus(1), unit->GetUnitStatus(2));
                CWord* word = nullptr;
                for (qint32 w = 0; unit->GetWordByID(w, word); ++w)
                    text += QStringLiteral("   %1 # %2\n").arg(word->UserEn, word->Chinese);
            }
        }
    }
    for (const auto& learner : ModuleDB2::Learners)
        text += learner->GetUserFeatureToStr() + QLatin1Char('\n');
    return text + ModuleDB2::TheDictionary->GetAllWordStatus();
}

// Plays a little: word levels, unit scores, points and coins change.
void Play() {
    ClassDBdictionary& dictionary = *ModuleDB2::TheDictionary;
    QStringList words;
    dictionary.ADDAllWordToList(words);
    for (int i = 0; i < words.size(); i += 3)
        dictionary.FindWord(words.at(i))->UpdateWordStatus(static_cast<qint16>(i % 9 - 4), static_cast<qint16>(i % 5));
    CSeries* course = nullptr;
    // Every other course, starting from the first, has the first unit of its first book given
    // SetUnitStatus(i % 7, 100).
    for (qint32 i = 0; ModuleDB2::TheWordBank->GetSeriesByIndex(i, course); i += 2) {
        ClassBook* book = nullptr;
        ClassUnit* unit = nullptr;
        if (course->GetBookByID(0, book) && book->GetUnitbyID(0, unit))
            unit->SetUnitStatus(static_cast<qint16>(i % 7), 100);
    }
}

void SaveAll() {
    ASSERT_TRUE(ModuleDB2::SaveUsers());
    ASSERT_TRUE(ModuleDB2::CurrUser->SaveUserWordStatus());
    ASSERT_TRUE(ModuleDB2::TheWordBank->SaveSeriesList());
}

void ExpectRoundTrip(TempInstall& install) {
    LoadAll();
    Play();
    SaveAll();
    const QString before = Dump();
    ModuleDB2::ResetProgramState();
    // The installation's root path with its last character dropped becomes the application path
    // again for the second load.
    DataPaths::AppPath = install.Path(QString()).chopped(1);
    LoadAll();
    EXPECT_EQ(Dump(), before);
    SaveAll();
    // The bank written by saving freshly loaded data is the reference for the next save.
    const QByteArray bank = install.ReadBytes(U("usrdat/wordbank.cik"));
    ModuleDB2::ResetProgramState();
    LoadAll();
    SaveAll();
    EXPECT_EQ(install.ReadBytes(U("usrdat/wordbank.cik")), bank) << "a second save writes the same bytes";
}

TEST(RoundTrip, TheDefaultInstallation) {
    TempInstall install;
    for (const char* file : {"dat/stddic.dic", "dat/usrdic.dic", "usrdat/wordbank.cik"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELLIMOR_INSTALL_DIR "/") + U(file), install.Path(U(file)))) << file;
    ExpectRoundTrip(install);
    EXPECT_EQ(ModuleDB2::TheWordBank->SeriesNum(), 4);
}

TEST(RoundTrip, ALargeGeneratedBank) {
    TempInstall install;
    install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
    install.WriteData(U("usrdat/wordbank.cik"), TempInstall::LargeWordBank(300));
    ExpectRoundTrip(install);
    EXPECT_EQ(ModuleDB2::TheWordBank->SeriesNum(), 300);
}

} // namespace
