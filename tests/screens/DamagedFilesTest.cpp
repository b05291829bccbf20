#include "core/ModuleCrpt.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/SignIn.h"
#include "support/TempInstall.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A course whose words only the user dictionary knows, where learner 1 last studied.
const char* const UserWordsCourse = "{SERIES}\n<自定义>用户词\n\n2004\n\n{BOOK}\nB\n{UNIT}\nU\n"
                                    "000000000000000000000000000\n000000000000000000000000000\n"
                                    "000000000000000000000000000\n"
                                    "apple # 苹果\npanda # 熊猫\nkiwi # 猕猴桃\nKoala # 考拉\ntiger # 老虎\n"
                                    "{END_SERIES}\n{END}";
const char* const Learners = "@ursid - 1\nSteven\n2004-0-0-7-0-1\n@ursid - 2\nRichard\n1001-0-0-30-0-4\n"
                             "@ursid - 3\nMary\n1001-0-0-0-0-0";

QStringList DataLines(const TempInstall& install, const char* relative) {
    QStringList lines;
    ModuleCrpt::ReadDataLines(install.Path(U(relative)), lines);
    return lines;
}

QByteArray FlipFirstBytes(QByteArray bytes) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    return bytes;
}

struct DamageCase {
    const char* name;
    const char* file; // the damaged file, under the installation folder
    std::function<void(const TempInstall&)> damage;
    bool toldAtStart; // found while loading, rather than while a course is built
    std::function<void(const TempInstall&)> expectKept;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// A good installation (learner 1 on the user words' course), one file damaged; the learner signs
// in, plays a little and leaves through the real shutdown.
class DamagedFiles : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
        install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.dic"));
        install.InstallFixture(U("wordbank.txt"), U("usrdat/wordbank.cik"));
        QString bank = DataLines(install, "usrdat/wordbank.cik").join(U("\n"));
        bank.replace(bank.lastIndexOf(U("{END}")), 5, U(UserWordsCourse));
        install.WriteData(U("usrdat/wordbank.cik"), bank);
        install.WriteData(U("usrdat/uname.dat"), U(Learners));
        install.WriteData(U("usrdat/WordStatus-1.wst"), U("@ursid - 1\nAPPLE#3#1\nGHOST#2#2"));
    }

    QStringList Backups() const {
        return QDir(install.Path(U("usrdat/backup"))).entryList(QDir::Files, QDir::Name);
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
};

TEST_P(DamagedFiles, KeepTheOriginalTellTheLearnerAndLoseNothingElse) {
    const DamageCase& c = GetParam();
    c.damage(install);
    const QByteArray original = install.ReadBytes(U(c.file));
    {
        platform.modalHandlers.push_back(SignIn(0));
        FormMain menu(navigator);
        ASSERT_TRUE(menu.Startup());
        ModuleDB2::CurrUser->AddCoins(2);
        menu.show();
        platform.boxAnswers.push_back(Platform::Answer::Yes);
        ASSERT_TRUE(menu.close());
    }
    const QString fileName = U(c.file).section(QLatin1Char('/'), -1);
    const QStringList backups = Backups().filter(fileName + U("."));
    ASSERT_EQ(backups.size(), 1) << Backups().join(U(" ")).toStdString();
    EXPECT_EQ(install.ReadBytes(U("usrdat/backup/") + backups.first()), original);

    QStringList told;
    for (const auto& box : platform.boxes) {
        if (box.title == U("数据文件损坏"))
            told << box.text;
    }
    if (c.toldAtStart) {
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().contains(fileName)) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(backups.first())) << "the copy is named";
    } else {
        EXPECT_TRUE(told.isEmpty());
    }
    EXPECT_FALSE(platform.boxes.last().text.contains(U("出错"))) << "the save succeeded";
    const QStringList learners = DataLines(install, "usrdat/uname.dat");
    ASSERT_GE(learners.size(), 9);
    EXPECT_TRUE(learners.at(2).endsWith(U("-3"))) << "learner 1's coins were saved";
    c.expectKept(install);
}

void UserWordsKept(const TempInstall& install) {
    const QString bank = DataLines(install, "usrdat/wordbank.cik").join(U("\n"));
    for (const char* line : {"panda # 熊猫", "kiwi # 猕猴桃", "Koala # 考拉", "tiger # 老虎"})
        EXPECT_TRUE(bank.contains(U(line))) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    ::testing::Values(
        DamageCase{"WordBankHeader", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       i.WriteBytes(U("usrdat/wordbank.cik"), FlipFirstBytes(i.ReadBytes(U("usrdat/wordbank.cik"))));
                   },
                   true,
                   [](const TempInstall& i) {
                       EXPECT_EQ(DataLines(i, "usrdat/uname.dat").at(2), U("2004-0-0-7-0-3"))
                           << "the learner keeps the own position";
                   }},
        DamageCase{"WordStatusHeader", "usrdat/WordStatus-1.wst",
                   [](const TempInstall& i) {
                       i.WriteData(U("usrdat/WordStatus-1.wst"), U("@ursid - l\nAPPLE#3#1"));
                   },
                   true, [](const TempInstall&) {}},
        DamageCase{"GarbledUserDictionary", "dat/usrdic.dic",
                   [](const TempInstall& i) {
                       QByteArray bytes = ModuleCrpt::EncodeText(U("apple # 苹果\n")) + "panda # \xFF\xFE\xFF\n" +
                                          ModuleCrpt::EncodeText(U("kiwi # 猕猴桃\n"));
                       ModuleCrpt::Scramble(bytes);
                       i.WriteBytes(U("dat/usrdic.dic"), bytes);
                   },
                   true, UserWordsKept},
        DamageCase{"EmptyUserDictionary", "dat/usrdic.dic",
                   [](const TempInstall& i) { i.WriteBytes(U("dat/usrdic.dic"), QByteArray()); }, true,
                   UserWordsKept},
        DamageCase{"LearnerIdLine", "usrdat/uname.dat",
                   [](const TempInstall& i) {
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("@ursid - 2"), U("@ursid - ?")));
                   },
                   true,
                   [](const TempInstall& i) {
                       const QStringList lines = DataLines(i, "usrdat/uname.dat");
                       EXPECT_EQ(lines.at(4), U("Richard"));
                       EXPECT_EQ(lines.at(5), U("1001-0-0-30-0-4"));
                       EXPECT_EQ(lines.at(3), U("@ursid - 2")) << "the free ID on a slot of its own";
                   }},
        DamageCase{"RepeatedUnitName", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       const QString bank = DataLines(i, "usrdat/wordbank.cik").join(U("\n"));
                       i.WriteData(U("usrdat/wordbank.cik"), QString(bank).replace(U("Animals"), U("Fruit")));
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("2004-0-0"), U("1001-0-0")));
                   },
                   false,
                   [](const TempInstall& i) {
                       const QStringList bank = DataLines(i, "usrdat/wordbank.cik");
                       const qsizetype renamed = bank.indexOf(U("Fruit (2)"));
                       ASSERT_GT(renamed, 0);
                       EXPECT_EQ(bank.mid(renamed + 4, 3), (QStringList{U("cat # 猫"), U("dog # 狗"), U("bird # 鸟")}));
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

} // namespace
