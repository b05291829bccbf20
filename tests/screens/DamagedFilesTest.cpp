/*
 * Damages one data file of a working installation per case and checks how the program copes over
 * many runs. Each DamageCase holds a damage step, the expected outcome and a check of what must
 * survive. The test first runs the external data tool's check, which must name the file when the
 * case expects damage and must leave its bytes alone. It then signs learner 1 in, adds coins and
 * closes FormMain Cycles times. Afterwards it counts the copies in usrdat/backup and the damage
 * messages, checks the saved coins and runs the case's own check. Under root, NormalUser switches
 * to nobody so file permissions apply as they would for a normal user.
 */
#include "core/ModuleCrpt.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "model/WordBankText.h"
#include "model/ModuleDB2.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/SignIn.h"
#include "support/TempInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace {

// A course whose words only the user dictionary knows, where learner 1 last studied.
const char* const UserWordsCourse = "{SERIES}\n<自定义>用户词\n\n2004\n\n{BOOK}\nB\n{UNIT}\nU\n"
                                    "000000000000000000000000000\n000000000000000000000000000\n"
                                    "000000000000000000000000000\n"
                                    "apple # 苹果\npanda # 熊猫\nkiwi # 猕猴桃\nKoala # 考拉\ntiger # 老虎\n"
                                    "{END_SERIES}\n{END}";
// Three learners of three lines each: an ID line, a name, then a position line. Learner 1's
// position starts with 2004, the number in UserWordsCourse, and ends in the coins, which the test
// expects to reach 1 + 2*Cycles = 15.
const char* const Learners = "@ursid - 1\nSteven\n2004-0-0-7-0-1\n@ursid - 2\nRichard\n1001-0-0-30-0-4\n"
                             "@ursid - 3\nMary\n1001-0-0-0-0-0";

// Returns the lines that ReadDataLines fills in; its return value is ignored.
QStringList DataLines(const TempInstall& install, const char* relative) {
    QStringList lines;
    ModuleCrpt::ReadDataLines(install.Path(U(relative)), lines);
    return lines;
}

// Flips the bytes from..to-1 as a failing disk might; line breaks among them are lost too.
QByteArray FlipBytes(QByteArray bytes, int from, int to) {
    // XORs each byte of the copy in [from, to), so from must not exceed to and to must not pass
    // the size. With from=0 and to=4, only the first four stored bytes change.
    for (int i = from; i < to; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    return bytes;
}

// Works on the decoded text, and QString::replace changes every occurrence, not just the first. A
// failed ASSERT only returns from this helper and skips the write; the test then stops at its
// HasFatalFailure checks.
void ReplaceInBank(const TempInstall& install, const char* before, const char* after) {
    const QString bank = DataLines(install, "usrdat/wordbank.cik").join(U("\n"));
    ASSERT_TRUE(bank.contains(U(before))) << before;
    install.WriteData(U("usrdat/wordbank.cik"), QString(bank).replace(U(before), U(after)));
}

// What the program is to make of a case.
enum class Found {
    Nothing, // content kept on purpose, which is no damage
    Damage,  // the file is copied once and told about once
    Unreadable, // nothing could be read: told about once, left as it is
};

// A family runs the program as a normal user, to whom a file's permissions apply, where root
// may read every file. Under root a case runs as "nobody", who then owns the installation.
class NormalUser {
public:
    // Does nothing unless the process runs as root and a nobody account exists. The folder and
    // every entry below it, hidden ones included, go to nobody, and lchown changes links
    // themselves rather than their targets.
    explicit NormalUser(const QString& folder) {
        const passwd* nobody = getpwnam("nobody");
        if (geteuid() != 0 || !nobody)
            return;
        const QByteArray top = QFile::encodeName(folder);
        bool owned = ::chown(top.constData(), nobody->pw_uid, nobody->pw_gid) == 0;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            owned = ::lchown(QFile::encodeName(it.next()).constData(), nobody->pw_uid, nobody->pw_gid) == 0 && owned;
        // The group goes first, while root may still change it. The saved IDs stay 0 so the
        // destructor can take root back.
        switched = owned && setresgid(nobody->pw_gid, nobody->pw_gid, 0) == 0 &&
                   setresuid(nobody->pw_uid, nobody->pw_uid, 0) == 0;
    }
    // The uid is restored before the gid, because the gid can only be set back once root's uid is
    // back.
    ~NormalUser() {
        if (switched && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            std::abort(); // the tests after this one would run without root's rights
    }
    NormalUser(const NormalUser&) = delete;
    NormalUser& operator=(const NormalUser&) = delete;

private:
    bool switched = false;
};

// One row of the case table. name becomes the test's name, damage breaks the installation after
// SetUp, found picks the outcome block the test checks, and expectKept checks what must survive
// all the runs.
struct DamageCase {
    const char* name;
    const char* file; // the damaged file, under the installation folder
    std::function<void(const TempInstall&)> damage;
    Found found;
    std::function<void(const TempInstall&)> expectKept;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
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
        // The 5 is the length of the fixture bank's final {END}. That marker is swapped for
        // UserWordsCourse, which ends in its own {END}, so the user words' course becomes the
        // bank's last course.
        bank.replace(bank.lastIndexOf(U("{END}")), 5, U(UserWordsCourse));
        install.WriteData(U("usrdat/wordbank.cik"), bank);
        install.WriteData(U("usrdat/uname.dat"), U(Learners));
        // Learner 1's word status holds APPLE and GHOST lines, which the WordStatusKept checks
        // look for.
        install.WriteData(U("usrdat/WordStatus-1.wst"), U("@ursid - 1\nAPPLE#3#1\nGHOST#2#2"));
        // NormalUser comes last so every file written above is handed over along with the folder.
        // Under root, files that a damage step writes later are made by nobody already.
        user.emplace(install.Path(U(".")));
    }

    // Destroys NormalUser so root is back before the fixture's other members, the installation
    // among them, are destroyed.
    void TearDown() override { user.reset(); }

    QStringList Backups() const {
        // Lists files named like name.ext-suffix in usrdat/backup, sorted by name. A folder that
        // does not exist gives an empty list.
        return QDir(install.Path(U("usrdat/backup"))).entryList({U("*.*-*")}, QDir::Files, QDir::Name);
    }

    // One program run. SignIn(0) is queued to answer the sign-in dialog, 2 coins go to the
    // signed-in learner, and a Yes is queued for the box that close raises. The save counts as
    // good when the last box does not mention 出错. A failed ASSERT returns from here, and the
    // caller's loop stops on HasFatalFailure.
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

    // The problems `pellimor-data check` names in the installation.
    QStringList CheckProblems() const {
        // Runs the tool named by PELLIMOR_DATA_TOOL on the cleaned installation path and waits up
        // to 60 seconds. Only stdout lines starting with "problem: damaged" are kept.
        QProcess check;
        check.setProgram(QStringLiteral(PELLIMOR_DATA_TOOL));
        check.setArguments({U("check"), QDir::cleanPath(install.Path(U(".")))});
        check.start();
        check.waitForFinished(60000);
        QStringList problems;
        for (const QString& line : QString::fromUtf8(check.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(U("problem: damaged")))
                problems << line;
        }
        return problems;
    }

    QStringList Told() const {
        // Collects the texts of boxes titled 数据文件损坏, the only boxes the outcome checks count.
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
    std::optional<NormalUser> user;
};

TEST_P(DamagedFiles, KeepTheOriginalTellTheLearnerAndLoseNothingElse) {
    const DamageCase& c = GetParam();
    c.damage(install);
    // The damaged bytes are kept so they can be compared after the check tool runs and against the
    // backup copy.
    const QByteArray original = install.ReadBytes(U(c.file));
    // The bare file name, the last part of the path, is what problem lines, backup names and
    // messages are searched for.
    const QString fileName = U(c.file).section(QLatin1Char('/'), -1);
    const QStringList problems = CheckProblems();
    // A problem line holding the file name must appear exactly when the case expects Damage or
    // Unreadable.
    EXPECT_EQ(problems.filter(fileName).isEmpty(), c.found == Found::Nothing)
        << "check names the damaged file and only it:\n" << problems.join(U("\n")).toStdString();
    EXPECT_EQ(install.ReadBytes(U(c.file)), original) << "check changes nothing";
    // The loop stops early once a run had a fatal failure, and the ASSERT after it ends the test
    // there.
    for (int cycle = 0; cycle < Cycles && !HasFatalFailure(); ++cycle)
        StartPlayAndLeave();
    ASSERT_FALSE(HasFatalFailure());

    const QStringList backups = Backups();
    const QStringList told = Told();
    if (c.found == Found::Nothing) {
        // Content kept on purpose must leave no copies and no messages after all 7 runs.
        EXPECT_TRUE(backups.isEmpty()) << backups.join(U(" ")).toStdString();
        EXPECT_TRUE(told.isEmpty());
    } else if (c.found == Found::Unreadable) {
        // Unreadable means there are no bytes to copy. A single message over 7 runs shows that
        // later starts do not tell again. It must contain 无法读取 and must not contain 读出了其中能用的内容.
        EXPECT_TRUE(backups.isEmpty()) << "no bytes to keep: " << backups.join(U(" ")).toStdString();
        ASSERT_EQ(told.size(), 1) << "told once, however often the program starts";
        EXPECT_TRUE(told.first().contains(fileName)) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(U("无法读取"))) << "says what happened: " << told.first().toStdString();
        EXPECT_FALSE(told.first().contains(U("读出了其中能用的内容"))) << told.first().toStdString();
    } else {
        // Damage leaves exactly one copy, named after the file plus a dot, that holds the damaged
        // bytes unchanged. The one message must name both the file and that copy.
        ASSERT_EQ(backups.size(), 1) << backups.join(U(" ")).toStdString();
        EXPECT_TRUE(backups.first().startsWith(fileName + U(".")));
        EXPECT_EQ(install.ReadBytes(U("usrdat/backup/") + backups.first()), original);
        ASSERT_EQ(told.size(), 1) << "told once, however often the program starts";
        EXPECT_TRUE(told.first().contains(fileName)) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(backups.first())) << "the copy is named";
    }
    // A bank nobody may read gives no course until the parent mends it, as the one message says.
    for (const auto& box : platform.boxes)
        EXPECT_TRUE(c.found == Found::Unreadable || !box.text.startsWith(U("ERR"))) << "every start finds a course";
    // Nine lines are three learners of three lines. Learner 1's position must end in -15: 1 coin
    // plus 2 in each of 7 runs.
    const QStringList learners = DataLines(install, "usrdat/uname.dat");
    ASSERT_GE(learners.size(), 9);
    EXPECT_TRUE(learners.at(2).endsWith(QStringLiteral("-%1").arg(1 + 2 * Cycles))) << "learner 1's coins were saved";
    c.expectKept(install);
}

QString Bank(const TempInstall& install) {
    // Joins the whole decoded bank into one string, so LinesKept can search for runs of lines
    // joined with LF.
    return DataLines(install, "usrdat/wordbank.cik").join(U("\n"));
}

// Checks substrings of the joined bank. An entry containing LF, such as "\n1001\n", pins
// neighbouring lines together or a value standing as a line of its own.
void LinesKept(const TempInstall& install, std::initializer_list<const char*> lines) {
    const QString bank = Bank(install);
    for (const char* line : lines)
        EXPECT_TRUE(bank.contains(U(line))) << line << "\n" << bank.toStdString();
}

void PositionKept(const TempInstall& install) {
    // Learner 1 must still be on course 2004 with its other fields as written and 15 coins, giving
    // 2004-0-0-7-0-15.
    EXPECT_EQ(DataLines(install, "usrdat/uname.dat").at(2), QStringLiteral("2004-0-0-7-0-%1").arg(1 + 2 * Cycles))
        << "the learner keeps the own position";
}

// Every course, textbook, unit score and word of the installation.
void EverythingKept(const TempInstall& install) {
    // Covers both standard books with their units, a Fruit score line, the custom course and the
    // user words' course as the last one.
    LinesKept(install, {"小学英语", "第一册", "Fruit", "010020030040050060070000000", "Animals", "cat # 猫",
                        "第二册", "Colours", "100000000000000000000000000", "yellow # 黄色", "<自定义>我的教程",
                        "fish # 鱼", "<自定义>用户词", "tiger # 老虎"});
    PositionKept(install);
}

// A bank that gave no course starts again from the installation's standard courses.
void StandardCoursesBack(const TempInstall& install) {
    // Asks only for the standard courses, not the custom ones of the damaged bank. Learner 1's
    // position must now start with course 1001.
    LinesKept(install, {"小学英语", "第一册", "Fruit", "Animals", "cat # 猫", "第二册", "Colours", "yellow # 黄色"});
    EXPECT_TRUE(DataLines(install, "usrdat/uname.dat").at(2).startsWith(U("1001-0-0-")))
        << "the learner moves to the default course";
}

void UserWordsKept(const TempInstall& install) {
    // Checks only the bank's lines for the user words; the dictionary file itself is not read
    // here.
    const QString bank = DataLines(install, "usrdat/wordbank.cik").join(U("\n"));
    for (const char* line : {"panda # 熊猫", "kiwi # 猕猴桃", "Koala # 考拉", "tiger # 老虎"})
        EXPECT_TRUE(bank.contains(U(line))) << line;
}

// Every learner's name, position, points and coins.
void AllLearnersKept(const TempInstall& install) {
    // Compares every line of all three learners, including learner 1's position with 15 coins.
    const QStringList lines = DataLines(install, "usrdat/uname.dat");
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{U("@ursid - 1"), U("Steven")}));
    PositionKept(install);
    EXPECT_EQ(lines.mid(3, 3), (QStringList{U("@ursid - 2"), U("Richard"), U("1001-0-0-30-0-4")}));
    EXPECT_EQ(lines.mid(6, 3), (QStringList{U("@ursid - 3"), U("Mary"), U("1001-0-0-0-0-0")}));
}

void WordStatusKept(const TempInstall& install, std::initializer_list<const char*> lines) {
    const QStringList kept = DataLines(install, "usrdat/WordStatus-1.wst");
    // The first line must be learner 1's ID line; the listed lines may sit anywhere after it.
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(kept.first(), U("@ursid - 1"));
    for (const char* line : lines)
        EXPECT_TRUE(kept.contains(U(line))) << line << "\n" << kept.join(U("\n")).toStdString();
}

// A parent names a standard course, a textbook and a unit like the file's structure lines in
// other letters: each name is refused, so no start finds it damaged.
void NameLikeStructureLines(const TempInstall&) {
    // Loads the system dictionary and the word bank straight into ModuleDB2, outside any FormMain,
    // and takes course 1001's first book and first unit.
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    ASSERT_TRUE(ModuleDB2::TheDictionary->LoadSysDic());
    ModuleDB2::TheWordBank = std::make_unique<CWordBank>();
    ASSERT_TRUE(ModuleDB2::TheWordBank->LoadSeriesList());
    CSeries* course = nullptr;
    ClassBook* book = nullptr;
    ClassUnit* unit = nullptr;
    ASSERT_TRUE(ModuleDB2::TheWordBank->GetSeriesByID(1001, course) && course->GetBookByID(0, book) &&
                book->GetUnitbyID(0, unit));
    // Each name differs from a structure line in letter case, has text around a tag, or ends in a
    // control byte. NameProblem must report 结构标记 for every one, and every ReName must refuse it.
    for (const char* name : {"{end}", "{Book}", "{End_Series}", "{UNIT} x {END}", "{Series}", "{Unit}\x01"}) {
        EXPECT_TRUE(WordBankText::NameProblem(U(name)).contains(U("结构标记"))) << name;
        EXPECT_FALSE(course->ReName(U(name))) << name;
        EXPECT_FALSE(book->ReName(U(name))) << name;
        EXPECT_FALSE(unit->ReName(U(name))) << name;
    }
    // Saving the unchanged list and resetting program state leaves the bank as it was and lets
    // each later run start afresh. That is why Found::Nothing expects no copy and no message.
    EXPECT_TRUE(ModuleDB2::TheWordBank->SaveSeriesList());
    ModuleDB2::ResetProgramState();
}

// The Fruit unit's three score lines, one slot per learner, followed by its first word. The middle
// line is the one EverythingKept looks for.
const char* const FruitScores = "000000000000000000000000000\n010020030040050060070000000\n"
                                "000000000000000000000000000\napple";

// A tool that took the file, as the program writes it, for text put a CR before every LF byte.
void ConvertText(const TempInstall& i, const char* file) {
    // Encodes the decoded lines again as the program writes them, then turns each LF byte of the
    // encoded bytes into CR LF. The ASSERT makes sure there is an LF to change.
    const QByteArray bytes = ModuleCrpt::DataBytesOf(DataLines(i, file).join(U("\n")), false);
    ASSERT_TRUE(bytes.contains('\n')) << "the conversion changes the file";
    i.WriteBytes(U(file), QByteArray(bytes).replace("\n", "\r\n"));
}

void DamageBank(const TempInstall& i, int from, int to) {
    // Flips stored bytes from..to-1 of the bank file as it lies on disk.
    i.WriteBytes(U("usrdat/wordbank.cik"), FlipBytes(i.ReadBytes(U("usrdat/wordbank.cik")), from, to));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    ::testing::Values(
        DamageCase{"WordBankFirstLine", "usrdat/wordbank.cik", [](const TempInstall& i) { DamageBank(i, 0, 4); },
                   Found::Damage, EverythingKept},
        DamageCase{"WordBankFirstFortyBytes", "usrdat/wordbank.cik", [](const TempInstall& i) { DamageBank(i, 0, 40); },
                   Found::Damage,
                   [](const TempInstall& i) {
                       // Flipping 40 bytes may take the first course's name with it, but its ID
                       // 1001 must still stand as a line of its own, and the rest must be kept.
                       LinesKept(i, {"\n1001\n", "第一册", "Fruit", "010020030040050060070000000", "Animals",
                                     "第二册", "<自定义>我的教程", "fish # 鱼", "<自定义>用户词", "tiger # 老虎"});
                       PositionKept(i);
                   }},
        DamageCase{"WordBankBytesInACourse", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       // Scramble gives a copy in which the "\ncat # " line can be found. Its
                       // offset plus 1 is where that line starts, and the six stored bytes from
                       // there are flipped.
                       QByteArray plain = i.ReadBytes(U("usrdat/wordbank.cik"));
                       ModuleCrpt::Scramble(plain);
                       const int at = static_cast<int>(plain.indexOf("\ncat # ")) + 1;
                       DamageBank(i, at, at + 6);
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       // cat's line need not survive, but the Animals name, its word dog and every
                       // course after it must.
                       LinesKept(i, {"小学英语", "010020030040050060070000000", "Animals\n", "dog # 狗", "Colours",
                                     "<自定义>我的教程", "<自定义>用户词", "tiger # 老虎"});
                       PositionKept(i);
                   }},
        DamageCase{"WordBankCutShort", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       const QByteArray bytes = i.ReadBytes(U("usrdat/wordbank.cik"));
                       // Keeps the first three quarters of the bytes; for example, 4000 bytes
                       // leave 3000. Only early content is expected back.
                       i.WriteBytes(U("usrdat/wordbank.cik"), bytes.left(bytes.size() * 3 / 4));
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       LinesKept(i, {"小学英语", "010020030040050060070000000", "Colours"});
                   }},
        DamageCase{"CourseEndLine", "usrdat/wordbank.cik",
                   [](const TempInstall& i) { ReplaceInBank(i, "{END_SERIES}\n{SERIES}", "{END_SERI\n{SERIES}"); }, Found::Damage,
                   EverythingKept},
        DamageCase{"UnitScoreLine", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       // A CJK character sits inside the middle score line, and all three Fruit
                       // score lines must come back as they were.
                       ReplaceInBank(i, "010020030040050060070000000", "0100200300400500600700镕000");
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       LinesKept(i, {"小学英语", "Fruit\n000000000000000000000000000\n010020030040050060070000000\n", "100000000000000000000000000",
                                     "<自定义>我的教程", "<自定义>用户词"});
                       PositionKept(i);
                   }},
        DamageCase{"UnitNamedLikeTheFilesEnd", "usrdat/wordbank.cik",
                   [](const TempInstall& i) { ReplaceInBank(i, "\nAnimals\n", "\n{END}\n"); }, Found::Damage,
                   [](const TempInstall& i) {
                       // A unit named {END} must not stop the bank from being read: the second
                       // book and the custom courses after it stay.
                       LinesKept(i, {"小学英语", "010020030040050060070000000", "第二册", "Colours",
                                     "100000000000000000000000000", "<自定义>我的教程", "<自定义>用户词"});
                       PositionKept(i);
                   }},
        // Each learner's slot of the unit "Fruit" holds other scores: a score that reaches the
        // wrong learner would show.
        DamageCase{"JoinedScoreLines", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       // The first two score lines are joined into one line of 54 characters. They
                       // must be split back into 090..., 010... and 080..., each in its own
                       // learner's slot.
                       ReplaceInBank(i, FruitScores, "090000000000000000000000000010020030040050060070000000\n"
                                                     "080000000000000000000000000\napple");
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       EverythingKept(i);
                       LinesKept(i, {"Fruit\n090000000000000000000000000\n010020030040050060070000000\n"
                                     "080000000000000000000000000\napple # 苹果"});
                   }},
        DamageCase{"ShortScoreLine", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       // The middle line has 26 characters, one short of 27. It must come back
                       // padded with a 0 at the end, as 010020030040050060000000000.
                       ReplaceInBank(i, FruitScores, "090000000000000000000000000\n01002003004005006000000000\n"
                                                     "080000000000000000000000000\napple");
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       LinesKept(i, {"Fruit\n090000000000000000000000000\n010020030040050060000000000\n"
                                     "080000000000000000000000000\napple # 苹果", "<自定义>我的教程", "tiger # 老虎"});
                       PositionKept(i);
                   }},
        DamageCase{"BankThroughATextConversion", "usrdat/wordbank.cik",
                   [](const TempInstall& i) { ConvertText(i, "usrdat/wordbank.cik"); }, Found::Damage, EverythingKept},
        // Each text is chosen so that its scrambled bytes hold LF bytes for the tool to change.
        DamageCase{"LearnersThroughATextConversion", "usrdat/uname.dat",
                   [](const TempInstall& i) {
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("Steven"), U("Steve")));
                       ConvertText(i, "usrdat/uname.dat");
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       const QStringList lines = DataLines(i, "usrdat/uname.dat");
                       ASSERT_GE(lines.size(), 9);
                       // Expects learner 1's new name and 15 coins, and the other six lines
                       // exactly as in Learners.
                       EXPECT_EQ(lines.at(1), U("Steve"));
                       EXPECT_EQ(lines.at(2), QStringLiteral("2004-0-0-7-0-%1").arg(1 + 2 * Cycles));
                       EXPECT_EQ(lines.mid(3, 6), U(Learners).split(QLatin1Char('\n')).mid(3, 6));
                   }},
        DamageCase{"WordStatusThroughATextConversion", "usrdat/WordStatus-1.wst",
                   [](const TempInstall& i) {
                       i.WriteData(U("usrdat/WordStatus-1.wst"),
                                   U("@ursid - 1\nAPPLE#3#1\nGHOST#2#2\nCAT#1#1\nDOG#1#1\nKIWI#1#1\nBIRD#1#1\n"
                                     "PANDA#1#1\nTIGER#1#1"));
                       // Eight word lines after the header give the encoded file more bytes, among
                       // them the LF bytes the conversion rewrites.
                       ConvertText(i, "usrdat/WordStatus-1.wst");
                   },
                   Found::Damage,
                   [](const TempInstall& i) { WordStatusKept(i, {"APPLE#3#1", "GHOST#2#2", "PANDA#1#1", "TIGER#1#1"}); }},
        DamageCase{"EmptyWordBank", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       // The installation's standard bank goes to dat/wordbank.std first, and the
                       // user bank is then emptied.
                       i.InstallFixture(U("wordbank.txt"), U("dat/wordbank.std"));
                       i.WriteBytes(U("usrdat/wordbank.cik"), QByteArray());
                   },
                   Found::Damage, StandardCoursesBack},
        DamageCase{"GarbageWordBank", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       i.InstallFixture(U("wordbank.txt"), U("dat/wordbank.std"));
                       // 3000 copies of one byte take the place of the bank.
                       i.WriteBytes(U("usrdat/wordbank.cik"), QByteArray(3000, '\x9c'));
                   },
                   Found::Damage, StandardCoursesBack},
        DamageCase{"WriteOnlyBank", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       // The owner may write but not read. Under root this needs NormalUser for
                       // the read to fail.
                       QFile::setPermissions(i.Path(U("usrdat/wordbank.cik")), QFileDevice::WriteOwner);
                   },
                   Found::Unreadable,
                   [](const TempInstall& i) {
                       // Read permission is given back first so the check can read the bank, which
                       // must be untouched.
                       QFile::setPermissions(i.Path(U("usrdat/wordbank.cik")),
                                             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                       EverythingKept(i);
                   }},
        DamageCase{"NamesLikeStructureLines", "usrdat/wordbank.cik", NameLikeStructureLines, Found::Nothing,
                   EverythingKept},
        DamageCase{"WordTheDictionaryLacks", "usrdat/wordbank.cik",
                   [](const TempInstall& i) { ReplaceInBank(i, "tiger # 老虎", "tiger # 老虎\nmango # 芒果"); }, Found::Nothing,
                   [](const TempInstall& i) {
                       // A word missing from the dictionary is content, not damage, so it stays
                       // right after tiger.
                       EverythingKept(i);
                       LinesKept(i, {"tiger # 老虎\nmango # 芒果"});
                   }},
        DamageCase{"WordStatusHeader", "usrdat/WordStatus-1.wst",
                   [](const TempInstall& i) {
                       // The header ends in the letter l instead of the digit 1, and it must be
                       // put back to learner 1's ID line.
                       i.WriteData(U("usrdat/WordStatus-1.wst"), U("@ursid - l\nAPPLE#3#1\nGHOST#2#2"));
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       const QStringList lines = DataLines(i, "usrdat/WordStatus-1.wst");
                       EXPECT_EQ(lines.mid(0, 3), (QStringList{U("@ursid - 1"), U("APPLE#3#1"), U("GHOST#2#2")}));
                   }},
        DamageCase{"GarbledUserDictionary", "dat/usrdic.dic",
                   [](const TempInstall& i) {
                       // Two valid lines surround a panda line whose bytes are not valid text, all
                       // scrambled like a stored file.
                       QByteArray bytes = ModuleCrpt::EncodeText(U("apple # 苹果\n")) + "panda # \xFF\xFE\xFF\n" +
                                          ModuleCrpt::EncodeText(U("kiwi # 猕猴桃\n"));
                       ModuleCrpt::Scramble(bytes);
                       i.WriteBytes(U("dat/usrdic.dic"), bytes);
                   },
                   Found::Damage, UserWordsKept},
        DamageCase{"EmptyUserDictionary", "dat/usrdic.dic",
                   [](const TempInstall& i) { i.WriteBytes(U("dat/usrdic.dic"), QByteArray()); }, Found::Damage,
                   UserWordsKept},
        DamageCase{"LearnerIdLine", "usrdat/uname.dat",
                   [](const TempInstall& i) {
                       // Learner 2's ID line is unreadable, and the repair must give the free ID 2
                       // back to Richard's slot.
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("@ursid - 2"), U("@ursid - ?")));
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       const QStringList lines = DataLines(i, "usrdat/uname.dat");
                       EXPECT_EQ(lines.at(4), U("Richard"));
                       EXPECT_EQ(lines.at(5), U("1001-0-0-30-0-4"));
                       EXPECT_EQ(lines.at(3), U("@ursid - 2")) << "the free ID on a slot of its own";
                   }},
        DamageCase{"LearnerNameTookTheNextLine", "usrdat/uname.dat",
                   [](const TempInstall& i) {
                       // Dropping one LF joins Steven with his position line.
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("Steven\n"), U("Steven")));
                   },
                   Found::Damage, AllLearnersKept},
        DamageCase{"LearnerIdLineTookTheNextLine", "usrdat/uname.dat",
                   [](const TempInstall& i) {
                       // Richard's position is joined with Mary's ID line.
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("1001-0-0-30-0-4\n"), U("1001-0-0-30-0-4")));
                   },
                   Found::Damage, AllLearnersKept},
        DamageCase{"ChangedLearnerId", "usrdat/uname.dat",
                   [](const TempInstall& i) {
                       // Learner 1's ID becomes 7. It must return to 1 along with the word status,
                       // and no file for a learner 7 may appear.
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("@ursid - 1"), U("@ursid - 7")));
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       AllLearnersKept(i);
                       WordStatusKept(i, {"APPLE#3#1", "GHOST#2#2"});
                       EXPECT_FALSE(QFile::exists(i.Path(U("usrdat/WordStatus-7.wst")))) << "no fresh learner 7";
                   }},
        DamageCase{"GarbageLevelByte", "usrdat/WordStatus-1.wst",
                   [](const TempInstall& i) {
                       // A 0xFF byte takes the place of APPLE's last field. The repair keeps APPLE
                       // with that field as 0 and leaves GHOST untouched.
                       QByteArray bytes = ModuleCrpt::EncodeText(U("@ursid - 1\nAPPLE#3#")) + "\xFF" +
                                          ModuleCrpt::EncodeText(U("\nGHOST#2#2"));
                       ModuleCrpt::Scramble(bytes);
                       i.WriteBytes(U("usrdat/WordStatus-1.wst"), bytes);
                   },
                   Found::Damage, [](const TempInstall& i) { WordStatusKept(i, {"APPLE#3#0", "GHOST#2#2"}); }},
        DamageCase{"WordStatusLinesJoined", "usrdat/WordStatus-1.wst",
                   [](const TempInstall& i) {
                       // APPLE's line runs into GHOST's without a line break, and both must come
                       // back as separate lines.
                       i.WriteData(U("usrdat/WordStatus-1.wst"), U("@ursid - 1\nAPPLE#3#1GHOST#2#2"));
                   },
                   Found::Damage, [](const TempInstall& i) { WordStatusKept(i, {"APPLE#3#1", "GHOST#2#2"}); }},
        DamageCase{"WordBankIsAFolder", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       // A folder stands where the bank file should be, so it cannot be read as a
                       // file, and it must remain a folder.
                       QFile::remove(i.Path(U("usrdat/wordbank.cik")));
                       i.MakeFolder(U("usrdat/wordbank.cik"));
                   },
                   Found::Unreadable,
                   [](const TempInstall& i) {
                       EXPECT_TRUE(QFileInfo(i.Path(U("usrdat/wordbank.cik"))).isDir()) << "left as it is";
                   }},
        DamageCase{"DamagedHistory", "usrdat/History-1.txt",
                   [](const TempInstall& i) {
                       // History is written raw, not scrambled. The broken middle line must be
                       // dropped and the two good lines kept byte for byte.
                       i.WriteBytes(U("usrdat/History-1.txt"),
                                    "1700000000 APPLE 1 1\n17000\xFF\x01 x\n1700000100 GHOST 6 0\n");
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       EXPECT_EQ(i.ReadBytes(U("usrdat/History-1.txt")), "1700000000 APPLE 1 1\n1700000100 GHOST 6 0\n");
                   }},
        DamageCase{"DamagedReadAlong", "usrdat/ReadAlong-1.txt",
                   [](const TempInstall& i) { i.WriteBytes(U("usrdat/ReadAlong-1.txt"), "3 APPLE\r\n\xFF\x02\r\n2 GHOST\r\n"); },
                   Found::Damage,
                   [](const TempInstall& i) {
                       // Read-along lines use CR LF, and both good lines must be found whatever
                       // happens to the broken one.
                       QStringList lines;
                       ModuleCrpt::ReadDataLines(i.Path(U("usrdat/ReadAlong-1.txt")), lines);
                       EXPECT_TRUE(lines.contains(U("3 APPLE")) && lines.contains(U("2 GHOST"))) << lines.join(U("|")).toStdString();
                   }},
        DamageCase{"RepeatedUnitName", "usrdat/wordbank.cik",
                   [](const TempInstall& i) {
                       // Every Animals becomes Fruit, so the book holds two units of that name.
                       // Learner 1's position is moved to course 1001.
                       ReplaceInBank(i, "Animals", "Fruit");
                       i.WriteData(U("usrdat/uname.dat"), U(Learners).replace(U("2004-0-0"), U("1001-0-0")));
                   },
                   Found::Damage,
                   [](const TempInstall& i) {
                       const QStringList bank = DataLines(i, "usrdat/wordbank.cik");
                       // The second Fruit must be renamed Fruit (2). Four lines on, past its three
                       // score lines, come its words cat, dog and bird.
                       const qsizetype renamed = bank.indexOf(U("Fruit (2)"));
                       ASSERT_GT(renamed, 0);
                       EXPECT_EQ(bank.mid(renamed + 4, 3), (QStringList{U("cat # 猫"), U("dog # 狗"), U("bird # 鸟")}));
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

} // namespace
