/*
 * Checks where data is read from and written to when the installation cannot be written. Learners,
 * the word bank, user pictures and the system dictionary go to or come from a separate user
 * folder. The UserData fixture points DataPaths at a temporary user folder and hashes every
 * installation file in SetUp; TearDown requires the same hashes. HiddenDictionary puts a
 * dictionary in both places with set versions and file times. It checks which one's definitions
 * win while every word of both stays known.
 */
#include "core/DataPaths.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Every file of a folder with a hash of its bytes: what "nothing changed" means.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Hidden files and subfolders count too; each key is a path relative to the folder, and each
    // value a SHA-1 hash of the file's bytes.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(path.mid(folder.size()), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

// An installation the user cannot write: its data is read from it, everything written goes to
// the user's folder.
class UserData : public ::testing::Test {
protected:
    void SetUp() override {
        install.InstallFixture(U("wordbank.txt"), U("usrdat/wordbank.cik"));
        DataPaths::UserPath = user.path();
        DataPaths::InitDataPaths();
        // Taken after the fixture bank is installed and the paths are set, so only later writes to
        // the installation show up in TearDown.
        before = Snapshot(DataPaths::AppPath);
    }
    void TearDown() override { EXPECT_EQ(Snapshot(DataPaths::AppPath), before) << "the installation is never written"; }
    bool InUserFolder(const char* relative) const { return QFile::exists(user.path() + U(relative)); }

    TempInstall install;
    QTemporaryDir user;
    QMap<QString, QByteArray> before;
};

TEST(UserDataChoice, AWritableInstallationKeepsItsDataAndAPackageFindsItsShare) {
    TempInstall install;
    // With a writable installation the user folder given is not used, and data stays in the
    // installation.
    DataPaths::ChooseUserPath(U("/nowhere"));
    EXPECT_EQ(DataPaths::UserPath, DataPaths::AppPath);
    EXPECT_EQ(DataPaths::DataPath(U("/dat/x.dic")), DataPaths::AppPath + U("/dat/x.dic"));
    EXPECT_EQ(DataPaths::InstallationOf(DataPaths::AppPath), DataPaths::AppPath);
    // For a bin folder, the installation is expected in share/pellimor beside it.
    EXPECT_EQ(DataPaths::InstallationOf(U("/opt/p/bin")), U("/opt/p/share/pellimor"));
}

TEST_F(UserData, LearnersWithoutUserDataYetAreSavedAndReadBackFromTheUserFolder) {
    ModuleDB2::LoadUsers();
    ModuleDB2::Learners[0]->userName = U("Lily");
    ASSERT_TRUE(ModuleDB2::SaveUsers());
    EXPECT_TRUE(InUserFolder("/usrdat/uname.dat"));
    // Clearing the name in memory shows that the name comes back from the saved file.
    ModuleDB2::Learners[0]->userName.clear();
    ModuleDB2::LoadUsers();
    EXPECT_EQ(ModuleDB2::Learners[0]->userName, U("Lily"));
}

TEST_F(UserData, TheUsersWordBankIsReadBeforeTheInstalledOneAndSavedBeside) {
    CWordBank installed;
    // With no bank in the user folder yet, the installed one is read.
    ASSERT_TRUE(installed.LoadSeriesList());
    const QString firstName = installed.SeriesName(0);
    ASSERT_FALSE(firstName.isEmpty());
    CSeries* first = nullptr;
    ASSERT_TRUE(installed.GetSeriesByIndex(0, first));
    first->SeriesName = U("我的教程");
    ASSERT_TRUE(installed.SaveSeriesList());
    EXPECT_TRUE(InUserFolder("/usrdat/wordbank.cik"));
    CWordBank again;
    ASSERT_TRUE(again.LoadSeriesList());
    EXPECT_EQ(again.SeriesName(0), U("我的教程"));
}

TEST_F(UserData, AUserPictureGoesToTheUserFolderAndIsFoundThere) {
    QTemporaryDir source;
    const QString picture = source.filePath(U("cat.jpg"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("picture bytes");
    file.close();
    CWord word;
    word.English = U("CAT");
    ASSERT_TRUE(word.LoadUserPic(picture));
    EXPECT_TRUE(InUserFolder("/usrpic/CAT.enp"));
    // The picture is copied into the user's usrpic folder, named by the word's English with an
    // .enp ending.
    EXPECT_EQ(word.UserPicPath(), user.path() + U("/usrpic/CAT.enp"));
}

struct HiddenCase {
    const char* name;
    const char* userVersion;      // the user's copy (an update's) of the system dictionary
    const char* installedVersion; // the installation's (a newer package's, or an older one)
    bool installedIsLater;        // the installation's file was written after the user's copy
    const char* apple;            // the definition of a word both have that wins
};

// Lets gtest print a case by its name.
void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.name;
}

class HiddenDictionary : public UserData, public ::testing::WithParamInterface<HiddenCase> {
protected:
    static QString Dictionary(const char* version, const char* apple, const char* extra) {
        // Builds a dictionary text. The version goes on its second header line, an apple line
        // holds the given definition, and one line holds an extra word whose second field is that
        // word in capitals.
        return QStringLiteral("@ KALMIR DIC100\n@ %1\n@ 0\n@ 0\n@ 0\napple # APPLE # %2 # //\n%3 # %4 # 词 # //")
            .arg(U(version), U(apple), U(extra), U(extra).toUpper());
    }
    static void Age(const QString& path, int secondsAgo) {
        QFile file(path);
        // setFileTime works only on an open file, so the file is opened first, for writing.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    }
};

// An update put a dictionary in the user's folder; the package was upgraded (or not) later.
TEST_P(HiddenDictionary, EveryWordOfBothIsKnownAndTheNewerDefinitionWins) {
    const HiddenCase& c = GetParam();
    DataPaths::UserPath.clear(); // the files are made where they belong, then the user folder is used
    install.WriteData(U("dat/stddic.dic"), Dictionary(c.installedVersion, "装的苹果", "platypus"));
    install.WriteData(U("dat/usrdic.dic"), U("wombat # 袋熊"));
    QDir(user.path()).mkpath(U("dat"));
    // The user's copies are written inside the installation and then moved into the user folder,
    // because WriteData writes into the installation.
    install.WriteData(U("tmp/own.dic"), Dictionary(c.userVersion, "下载的苹果", "zebra"));
    install.WriteData(U("tmp/own-user.dic"), U("koala # 考拉"));
    ASSERT_TRUE(QFile::rename(install.Path(U("tmp/own.dic")), user.path() + U("/dat/stddic.dic")));
    ASSERT_TRUE(QFile::rename(install.Path(U("tmp/own-user.dic")), user.path() + U("/dat/usrdic.dic")));
    // When the installation is later, its file is 10 seconds old and the user's 100; otherwise the
    // other way round.
    Age(install.Path(U("dat/stddic.dic")), c.installedIsLater ? 10 : 100);
    Age(user.path() + U("/dat/stddic.dic"), c.installedIsLater ? 100 : 10);
    DataPaths::UserPath = user.path();
    DataPaths::InitDataPaths();
    // The snapshot is taken again after the files are set up, so TearDown checks only what loading
    // the dictionary does.
    before = Snapshot(DataPaths::AppPath);

    ClassDBdictionary dictionary;
    ASSERT_TRUE(dictionary.LoadSysDic());
    for (const char* word : {"platypus", "zebra", "wombat", "koala"})
        EXPECT_TRUE(dictionary.FindWord(U(word))) << word << " is hidden by the other copy";
    EXPECT_EQ(dictionary.Chinese(U("apple")), U(c.apple));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HiddenDictionary,
    ::testing::Values(HiddenCase{"ANewerPackage", "12.1", "12.2", true, "装的苹果"},
                      HiddenCase{"AnOlderPackage", "12.1", "12.0", true, "下载的苹果"},
                      HiddenCase{"SameVersionPackageLater", "12.0", "12.0", true, "装的苹果"},
                      HiddenCase{"SameVersionUpdateLater", "12.0", "12.0", false, "下载的苹果"}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

} // namespace
