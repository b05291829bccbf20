/*
 * Builds a throwaway installation in a temporary folder and points the program's paths and global
 * state at it for the object's life. The constructor creates the sub-folders and resets program
 * state before setting the paths, and the destructor resets state again and clears the paths. The
 * helpers write raw or encoded data files, install fixtures, load the dictionary and word bank
 * into ModuleDB2's globals and sign in a learner, so they need a constructed object.
 */
#include "support/TempInstall.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "core/ModulePubFunc.h"
#include "model/ModuleDB2.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"

#include <QDir>
#include <QFile>

TempInstall::TempInstall() {
    for (const char* folder : {"dat", "usrdat", "voice", "pics", "usrpic", "deletedpics", "tmp",
                               "font", "sample"})
        MakeFolder(QString::fromLatin1(folder));
    ModuleDB2::ResetProgramState();
    DataPaths::AppPath = dir.path();
    DataPaths::InitDataPaths();
}

TempInstall::~TempInstall() {
    // This body runs before the QTemporaryDir member is destroyed and its folder removed, since
    // members are destroyed after the destructor body.
    ModuleDB2::ResetProgramState();
    DataPaths::AppPath.clear();
    DataPaths::UserPath.clear();
}

QString TempInstall::Path(const QString& relative) const {
    return dir.path() + QLatin1Char('/') + relative;
}

void TempInstall::MakeFolder(const QString& relative) const {
    QDir().mkpath(Path(relative));
}

void TempInstall::WriteBytes(const QString& relative, const QByteArray& bytes) const {
    QFile file(Path(relative));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TempInstall::ReadBytes(const QString& relative) const {
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TempInstall::WriteData(const QString& relative, const QString& text) const {
    // Only names that IsPlainName rejects are scrambled, so a fixture lands in the same form as
    // the data file it replaces.
    QByteArray bytes = ModuleCrpt::EncodeText(text);
    if (!ModuleCrpt::IsPlainName(relative))
        ModuleCrpt::Scramble(bytes);
    WriteBytes(relative, bytes);
}

void TempInstall::InstallFixture(const QString& fixture, const QString& relative) const {
    QFile file(QStringLiteral(PELLIMOR_FIXTURES) + QLatin1Char('/') + fixture);
    // A missing or unreadable fixture writes nothing.
    if (file.open(QIODevice::ReadOnly))
        WriteData(relative, QString::fromUtf8(file.readAll()));
}

void TempInstall::LoadFixtureDictionary() const {
    InstallFixture(QStringLiteral("stddic.txt"), QStringLiteral("dat/stddic.dic"));
    InstallFixture(QStringLiteral("usrdic.txt"), QStringLiteral("dat/usrdic.dic"));
    // A fresh dictionary replaces any earlier one and loads only after both files are in place.
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    ModuleDB2::TheDictionary->LoadSysDic();
}

bool TempInstall::LoadFixtureBank(qint16 learnerId) const {
    LoadFixtureDictionary();
    SignInLearner(learnerId);
    InstallFixture(QStringLiteral("wordbank.txt"), QStringLiteral("usrdat/wordbank.cik"));
    ModuleDB2::TheWordBank = std::make_unique<CWordBank>();
    return ModuleDB2::TheWordBank->LoadSeriesList().Succeeded();
}

void TempInstall::SignInLearner(qint16 id) const {
    ModuleDB2::CreateLearners();
    // The first learner takes the ID and becomes CurrUser, which points into Learners while
    // Learners keeps ownership.
    ModuleDB2::Learners[0]->userID = id;
    ModuleDB2::CurrUser = ModuleDB2::Learners[0].get();
}

void TempInstall::InstallVoices(const QStringList& keys) const {
    // RIFF/WAVE, PCM mono 16-bit 8000 Hz, four silent samples.
    QByteArray wave = QByteArray::fromHex("52494646" "2c000000" "57415645" "666d7420" "10000000" "0100" "0100"
                                          "401f0000" "803e0000" "0200" "1000" "64617461" "08000000");
    // The eight zero bytes are the four silent samples; every key gets the same scrambled bytes.
    wave.append(8, '\0');
    ModuleCrpt::Scramble(wave);
    for (const QString& key : keys)
        WriteBytes(QStringLiteral("voice/") + key + QStringLiteral(".enw"), wave);
}

void TempInstall::InstallDictionaryVoices() const {
    QStringList keys;
    ModuleDB2::TheDictionary->ADDAllWordToList(keys);
    for (QString& key : keys)
        key = ModulePubFunc::WordKey(key);
    InstallVoices(keys);
}

QString TempInstall::LargeWordBank(int courses) {
    // Each course has a name, a description, an ID counting from 1001 and a blank line, then four
    // books of six units; each unit has three lines of 27 zeros and five words. For example, two
    // courses give IDs 1001 and 1002, 48 units and 240 word lines.
    QString text = QStringLiteral("{WORDBANK}\n12.0\n%1\n").arg(courses);
    for (int s = 0; s < courses; ++s) {
        text += QStringLiteral("{SERIES}\nCourse %1\nA course\n%2\n\n").arg(s).arg(1001 + s);
        for (int b = 0; b < 4; ++b) {
            text += QStringLiteral("{BOOK}\nBook %1\n").arg(b);
            for (int u = 0; u < 6; ++u)
                text += QStringLiteral("{UNIT}\nUnit %1\n%2\n%2\n%2\n").arg(u).arg(QString(27, QLatin1Char('0'))) +
                        QString::fromUtf8("apple # 苹果\npear # 梨\nred # 红\nblue # 蓝\ncat # 猫\n");
        }
        text += QStringLiteral("{END_SERIES}\n");
    }
    return text + QStringLiteral("{END}");
}
