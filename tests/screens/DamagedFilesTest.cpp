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

// Flips the bytes from..to-1 as a failing disk might; line breaks among them are lost too.
QByteArray FlipBytes(QByteArray bytes, int from, int to) {
    for (int i = from; i < to; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    return bytes;
}

void ReplaceInBank(const TempInstall& install, const char* before, const char* after) {
    const QString bank = DataLines(install, "usrdat/wordbank.cik").join(U("\n"));
    ASSERT_TRUE(bank.contains(U(before))) << before;
    install.WriteData(U("usrdat/wordbank.cik"), QString(bank).replace(U(before), U(after)));
}

struct DamageCase {
    const char* name;
    const char* file; // the damaged file, under the installation folder
    std::function<void(const TempInstall&)> damage;
    bool damaged; // false for content kept on purpose, which is no damage
    std::function<void(const TempInstall&)> expectKept;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Start and leave this often after the damage: a backup rotation or a file the program cannot
// read back would show by then.
constexpr int Cycles = 7;

// A good installation (learner 1 on the user words' course), one file damaged; the learner signs
// in, plays a little and leaves through the real shutdown, again and again.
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
        return QDir(install.Path(U("usrdat/backup"))).entryList({U("*.*-*")}, QDir::Files, QDir::Name);
    }

    void StartPlayAndLeave() {
        platform.modalHandlers.push_back(SignIn(0));
        FormMain menu(navigator);
        ASSERT_TRUE(menu.Startup());
        ModuleDB2::CurrUser->AddCoins(2);
        menu.show();
        platform.boxAnswers.push_back(Platform::Answer::Yes);
        ASSERT_TRUE(menu.close());
        EXPECT_FALSE(platform.boxes.last().text.contains(U("出错"))) << "the save succeeded";
    }

    QStringList Told() const {
        QStringList told;
        for (const auto& box : platform.boxes) {
            if (box.title == U("数据文件损坏"))
                told << box.text;
        }
        return told;
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
};

TEST_P(DamagedFiles, KeepTheOriginalTellTheLearnerAndLoseNothingElse) {
    const DamageCase& c = GetParam();
    c.damage(install);
    const QByteArray original = install.ReadBytes(U(c.file));
    for (int cycle = 0; cycle < Cycles && !HasFatalFailure(); ++cycle)
        StartPlayAndLeave();
    ASSERT_FALSE(HasFatalFailure());

    const QString fileName = U(c.file).section(QLatin1Char('/'), -1);
    const QStringList backups = Backups();
    const QStringList told = Told();
    if (!c.damaged) {
        EXPECT_TRUE(backups.isEmpty()) << backups.join(U(" ")).toStdString();
        EXPECT_TRUE(told.isEmpty());
    } else {
        ASSERT_EQ(backups.size(), 1) << backups.join(U(" ")).toStdString();
        EXPECT_TRUE(backups.first().startsWith(fileName + U(".")));
        EXPECT_EQ(install.ReadBytes(U("usrdat/backup/") + backups.first()), original);
        ASSERT_EQ(told.size(), 1) << "told once, however often the program starts";
        EXPECT_TRUE(told.first().contains(fileName)) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(backups.first())) << "the copy is named";
    }
    const QStringList learners = DataLines(install, "usrdat/uname.dat");
    ASSERT_GE(learners.size(), 9);
    EXPECT_TRUE(learners.at(2).endsWith(QStringLiteral("-%1").arg(1 + 2 * Cycles))) << "learner 1's coins were saved";
    c.expectKept(install);
}

QString Bank(const TempInstall& install) {
    return DataLines(install, "usrdat/wordbank.cik").join(U("\n"));
}

void LinesKept(const TempInstall& install, std::initializer_list<const char*> lines) {
    const QString bank = Bank(install);
    for (const char* line : lines)
        EXPECT_TRUE(bank.contains(U(line))) << line << "\n" << bank.toStdString();
}

void PositionKept(const TempInstall& install) {
    EXPECT_EQ(DataLines(install, "usrdat/uname.dat").at(2), QStringLiteral("2004-0-0-7-0-%1").arg(1 + 2 * Cycles))
        << "the learner keeps the own position";
}

// Every course, textbook, unit score and word of the installation.
void EverythingKept(const TempInstall& install) {
    LinesKept(install, {"小学英语", "第一册", "Fruit", "010020030040050060070000000", "Animals", "cat # 猫",
                        "第二册", "Colours", "100000000000000000000000000", "yellow # 黄色", "<自定义>我的教程",
                        "fish # 鱼", "<自定义>用户词", "tiger # 老虎"});
    PositionKept(install);
}

void UserWordsKept(const TempInstall& install) {
    const QString bank = DataLines(install, "usrdat/wordbank.cik").join(U("\n"));
    for (const char* line : {"panda # 熊猫", "kiwi # 猕猴桃", "Koala # 考拉", "tiger # 老虎"})
        EXPECT_TRUE(bank.contains(U(line))) << line;
}

void DamageBank(const TempInstall& i, int from, int to) {
    i.WriteBytes(U("usrdat/wordbank.cik"), FlipBytes(i.ReadBytes(U("usrdat/wordbank.cik")), from, to));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    ::testing::Values(
        DamageCase{"WordBankFirstLine", "usrdat/wordbank.cik", [](const TempInstall& i) { DamageBank(i, 0, 4); },
                   true, EverythingKept},
        DamageCase{"WordBankFirstFortyBytes", "usrdat/wordbank.cik", [](const TempInstall& i) { DamageBank(i, 0, 40); },
                   true,
                   [](const TempInstall& i) {
                       LinesKept(i, {"\n1001\n", "第一册", "Fruit", "010020030040050060070000000", "Animals",
                                     "第二册", "<自定义>我的教程", "fish # 鱼", "<自定义>用户词", "tiger # 老虎"});
                       PositionKept(i);
                   }},
        DamageCase{"WordBankBytesInACourse", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       QByteArray plain = i.ReadBytes(U("usrdat/wordbank.cik"));
                       ModuleCrpt::Scramble(plain);
                       const int at = static_cast<int>(plain.indexOf("\ncat # ")) + 1;
                       DamageBank(i, at, at + 6);
                   },
                   true,
                   [](const TempInstall& i) {
                       LinesKept(i, {"小学英语", "010020030040050060070000000", "Animals\n", "dog # 狗", "Colours",
                                     "<自定义>我的教程", "<自定义>用户词", "tiger # 老虎"});
                       PositionKept(i);
                   }},
        DamageCase{"WordBankCutShort", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       const QByteArray bytes = i.ReadBytes(U("usrdat/wordbank.cik"));
                       i.WriteBytes(U("usrdat/wordbank.cik"), bytes.left(bytes.size() * 3 / 4));
                   },
                   true,
                   [](const TempInstall& i) {
                       LinesKept(i, {"小学英语", "010020030040050060070000000", "Colours"});
                   }},
        DamageCase{"CourseEndLine", "usrdat/wordbank.cik",
                   [](const TempInstall& i) { ReplaceInBank(i, "{END_SERIES}\n{SERIES}", "{END_SERI\n{SERIES}"); }, true,
                   EverythingKept},
        DamageCase{"UnitScoreLine", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       ReplaceInBank(i, "010020030040050060070000000", "0100200300400500600700镕000");
                   },
                   true,
                   [](const TempInstall& i) {
                       LinesKept(i, {"小学英语", "0100200300400500600700镕000", "100000000000000000000000000",
                                     "<自定义>我的教程", "<自定义>用户词"});
                       PositionKept(i);
                   }},
        DamageCase{"UnitNamedLikeTheFilesEnd", "usrdat/wordbank.cik",
                   [](const TempInstall& i) { ReplaceInBank(i, "\nAnimals\n", "\n{END}\n"); }, true,
                   [](const TempInstall& i) {
                       LinesKept(i, {"小学英语", "010020030040050060070000000", "第二册", "Colours",
                                     "100000000000000000000000000", "<自定义>我的教程", "<自定义>用户词"});
                       PositionKept(i);
                   }},
        DamageCase{"WordTheDictionaryLacks", "usrdat/wordbank.cik",
                   [](const TempInstall& i) { ReplaceInBank(i, "tiger # 老虎", "tiger # 老虎\nmango # 芒果"); }, false,
                   [](const TempInstall& i) {
                       EverythingKept(i);
                       LinesKept(i, {"tiger # 老虎\nmango # 芒果"});
                   }},
        DamageCase{"WordStatusHeader", "usrdat/WordStatus-1.wst",
                   [](const TempInstall& i) {
                       i.WriteData(U("usrdat/WordStatus-1.wst"), U("@ursid - l\nAPPLE#3#1\nGHOST#2#2"));
                   },
                   true,
                   [](const TempInstall& i) {
                       const QStringList lines = DataLines(i, "usrdat/WordStatus-1.wst");
                       EXPECT_EQ(lines.mid(0, 3), (QStringList{U("@ursid - 1"), U("APPLE#3#1"), U("GHOST#2#2")}));
                   }},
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
                       ReplaceInBank(i, "Animals", "Fruit");
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("2004-0-0"), U("1001-0-0")));
                   },
                   true,
                   [](const TempInstall& i) {
                       const QStringList bank = DataLines(i, "usrdat/wordbank.cik");
                       const qsizetype renamed = bank.indexOf(U("Fruit (2)"));
                       ASSERT_GT(renamed, 0);
                       EXPECT_EQ(bank.mid(renamed + 4, 3), (QStringList{U("cat # 猫"), U("dog # 狗"), U("bird # 鸟")}));
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

} // namespace
