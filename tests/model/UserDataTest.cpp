#include "core/DataPaths.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every file of a folder with a hash of its bytes: what "nothing changed" means.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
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
    DataPaths::ChooseUserPath(U("/nowhere"));
    EXPECT_EQ(DataPaths::UserPath, DataPaths::AppPath);
    EXPECT_EQ(DataPaths::DataPath(U("/dat/x.dic")), DataPaths::AppPath + U("/dat/x.dic"));
    EXPECT_EQ(DataPaths::InstallationOf(DataPaths::AppPath), DataPaths::AppPath);
    EXPECT_EQ(DataPaths::InstallationOf(U("/opt/p/bin")), U("/opt/p/share/pellimor"));
}

TEST_F(UserData, LearnersWithoutUserDataYetAreSavedAndReadBackFromTheUserFolder) {
    ModuleDB2::LoadUsers();
    ModuleDB2::Learners[0]->userName = U("Lily");
    ASSERT_TRUE(ModuleDB2::SaveUsers());
    EXPECT_TRUE(InUserFolder("/usrdat/uname.dat"));
    ModuleDB2::Learners[0]->userName.clear();
    ModuleDB2::LoadUsers();
    EXPECT_EQ(ModuleDB2::Learners[0]->userName, U("Lily"));
}

TEST_F(UserData, TheUsersWordBankIsReadBeforeTheInstalledOneAndSavedBeside) {
    CWordBank installed;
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
    EXPECT_EQ(word.UserPicPath(), user.path() + U("/usrpic/CAT.enp"));
}

} // namespace
