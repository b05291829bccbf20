/*
 * Exercises the sign-in and startup path against a temporary installation holding fixture
 * dictionaries and a word bank, with a scripted platform that answers modal dialogs, input prompts
 * and message boxes from queues the tests fill in advance. Each test fills those queues
 * (modalHandlers, inputAnswers, boxAnswers), then drives FormLogin directly or goes through
 * FormMain::Startup. It then checks the labels, the message boxes recorded in platform.boxes and
 * the files written under usrdat. Handlers pushed before Startup run while the login dialog is
 * shown modally, and they hand back the dialog's result.
 */
#include "core/ModuleCrpt.h"
#include "model/ModuleDB2.h"
#include "model/CSeries.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "screens/BookUnitTitleCtl.h"
#include "screens/FormLogin.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "screens/ProgramData.h"
#include "widgets/cTransPictureBox.h"
#include "support/ScriptedPlatform.h"
#include "support/SignIn.h"
#include "support/TempInstall.h"
#include "support/TestFiles.h"
#include "support/ChineseText.h"
#include "support/DrawnText.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A temporary installation with the fixture dictionaries and word bank, and the scripted desktop.
class StartupTest : public ::testing::Test {
protected:
    // Every test starts from the same three fixture files, so usrdat holds only wordbank.cik at
    // first; comparing UsrdatFiles() with that single name proves nothing else was saved.
    void SetUp() override {
        install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
        install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.dic"));
        install.InstallFixture(U("wordbank.txt"), U("usrdat/wordbank.cik"));
    }

    QStringList UsrdatFiles() const { return TestFiles::SavedFiles(install.Path(U("usrdat"))); }
    // Reads through ModuleCrpt, so the tests compare decoded lines rather than stored bytes; the
    // list returned is whatever ReadDataLines put in it.
    QStringList Lines(const char* relative) const {
        QStringList lines;
        ModuleCrpt::ReadDataLines(install.Path(U(relative)), lines);
        return lines;
    }
    // Texts of every message box shown so far, in the order shown.
    QStringList BoxTexts() const {
        QStringList texts;
        for (const auto& box : platform.boxes)
            texts << box.text;
        return texts;
    }

    TempInstall install;
    // Install() hands back the scripted platform by reference, so the tests queue answers and read
    // recordings through this member.
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
};

// With no uname.dat saved yet, the sign-in screen lists three default learners, and the frame that
// marks a chosen name starts hidden.
TEST_F(StartupTest, FirstStartOffersTheDefaultLearners) {
    ProgramData::PrepareSignIn();
    FormLogin login;
    EXPECT_EQ(login.NameLabel(0)->text(), U("Steven"));
    EXPECT_EQ(login.NameLabel(1)->text(), U("Richard"));
    EXPECT_EQ(login.NameLabel(2)->text(), U("Mary"));
    EXPECT_FALSE(login.Frame()->isVisibleTo(&login));
}

TEST_F(StartupTest, RenameSavesAtOnceAndTheTitleBarShowsTheNewName) {
    const QString longName = U("Alexandrina Victoria");
    // Runs inside Startup while the login dialog is modal; a right press on a name asks for a new
    // nickname, taking the answer from inputAnswers.
    platform.modalHandlers.push_back([&](QDialog& dialog) {
        auto& login = static_cast<FormLogin&>(dialog);
        // A nullopt answer stands for cancelling the prompt, so the check that follows expects
        // usrdat to be unchanged.
        platform.inputAnswers.push_back(std::nullopt); // Cancel changes nothing
        QTest::mousePress(login.NameLabel(1), Qt::RightButton);
        EXPECT_TRUE(UsrdatFiles() == QStringList{U("wordbank.cik")});
        platform.inputAnswers.push_back(longName);
        QTest::mousePress(login.NameLabel(1), Qt::RightButton);
        // The rename is saved at once, but this label keeps the old text; the new name appears on
        // the title bar and on the next sign-in screen.
        EXPECT_EQ(login.NameLabel(1)->text(), U("Richard")) << "the label keeps its old text";
        // A left click on the name signs that learner in and ends the handler.
        QTest::mouseClick(login.NameLabel(1), Qt::LeftButton);
        return login.result();
    });
    FormMain menu(navigator);
    ASSERT_TRUE(menu.Startup());
    // Only the first of the two prompts is checked; both right presses showed the same prompt.
    EXPECT_EQ(platform.inputPrompts.first(), U("请输入新的昵称:|更改用户名"));
    const QStringList saved = Lines("usrdat/uname.dat");
    ASSERT_GE(saved.size(), 9);
    // uname.dat keeps three lines per learner (id, name, state), so index 4 is the second
    // learner's name and nine lines cover all three.
    EXPECT_EQ(saved.at(4), longName);
    EXPECT_EQ(menu.TitleBar()->UserLabel()->text(), U("User: ") + longName);

    // A fresh sign-in screen reads the saved file back; the 20-character name is too wide for its
    // label, so it is cut with an ellipsis and the whole name goes to the tooltip.
    ProgramData::PrepareSignIn();
    FormLogin again;
    EXPECT_TRUE(again.NameLabel(1)->text().endsWith(U("…"))) << again.NameLabel(1)->text().toStdString();
    EXPECT_EQ(again.NameLabel(1)->toolTip(), longName);
}

TEST_F(StartupTest, APastedNicknameIsCleanedAndABlankOneRefused) {
    ProgramData::PrepareSignIn();
    FormLogin login;
    // Only blanks and line breaks: refused with exactly one message box, and nothing is written.
    platform.inputAnswers.push_back(U(" \r\n\t "));
    QTest::mousePress(login.NameLabel(0), Qt::RightButton);
    ASSERT_EQ(platform.boxes.size(), 1);
    EXPECT_EQ(platform.boxes.first().text, U("昵称不能只有空格或换行，请重新输入！"));
    EXPECT_EQ(UsrdatFiles(), QStringList{U("wordbank.cik")}) << "nothing saved";

    // Outer blanks are trimmed and each inner run of spaces, CR/LF and tabs becomes one space, so
    // "  Ann\r\nLee\t 2  " is saved as "Ann Lee 2".
    platform.inputAnswers.push_back(U("  Ann\r\nLee\t 2  "));
    QTest::mousePress(login.NameLabel(0), Qt::RightButton);
    const QStringList saved = Lines("usrdat/uname.dat");
    ASSERT_GE(saved.size(), 9);
    EXPECT_EQ(saved.at(1), U("Ann Lee 2"));
    // A name kept on one line leaves the three-line layout intact, so the next learner's id stays
    // at index 3.
    EXPECT_EQ(saved.at(3), U("@ursid - 2")) << "the next learner's lines stay in place";
}

TEST_F(StartupTest, SignInMarksEveryCutNameAndKeepsItClearOfTheArrow) {
    // Each entry gives a name, its first 12 characters and whether the label must cut it. The
    // first has exactly twelve characters but is too wide to draw. The third has twelve characters
    // in thirteen UTF-16 units because of one surrogate pair, so a cut counted in code units would
    // split that character.
    const struct {
        const char* name;
        const char* first; // the first 12 characters
        bool cut;
    } learners[] = {
        {"小明同学喜欢学习英语单词", "小明同学喜欢学习英语单词", true}, // twelve, but too wide
        {"Wilhelmina Constance", "Wilhelmina C", true},
        {"Jill 𠮷 Wu Li", "Jill 𠮷 Wu Li", false}, // twelve characters in thirteen UTF-16 units
    };
    // Three learners written in the three-line layout, with ids 1 to 3 and the same state line for
    // each.
    QString users;
    for (int i = 0; i < 3; ++i)
        users += U("@ursid - %1\n%2\n1001-0-0-0-0-0\n").arg(i + 1).arg(U(learners[i].name));
    install.WriteData(U("usrdat/uname.dat"), users);
    ProgramData::PrepareSignIn();
    FormLogin login;

    // A mouse move over a name label brings up the go arrow beside that name.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        const QString first = U(learners[i].first);
        const QLabel* name = login.NameLabel(i);
        SCOPED_TRACE(learners[i].name);
        if (learners[i].cut) {
            EXPECT_TRUE(name->text().endsWith(U("…"))) << name->text().toStdString();
            EXPECT_FALSE(name->text().endsWith(U(" …"))) << name->text().toStdString();
            // A cut name is a prefix of its first twelve characters followed by the ellipsis, with
            // no space left before it.
            EXPECT_TRUE(first.startsWith(name->text().chopped(1))) << name->text().toStdString();
            EXPECT_EQ(name->toolTip(), U(learners[i].name)) << "the whole name";
        } else {
            EXPECT_EQ(name->text(), first);
            EXPECT_TRUE(name->toolTip().isEmpty());
        }
        // The cut must never leave half of a surrogate pair behind.
        EXPECT_TRUE(name->text().isValidUtf16());
        // DrawnTextRect measures where the text is actually painted, so this catches text that
        // runs past the label's edge.
        EXPECT_LE(DrawnTextRect(name).right(), name->geometry().right()) << "the name is whole in its label";

        QApplication::sendEvent(login.NameLabel(i), &move);
        ASSERT_TRUE(login.GoArrow()->isVisibleTo(&login));
        // The arrow starts at or after the end of the hovered name and may overlap none of the
        // three names.
        EXPECT_GE(DrawnTextRect(login.GoArrow()).left(), DrawnTextRect(name).right());
        for (int other = 0; other < 3; ++other)
            EXPECT_FALSE(DrawnTextRect(login.GoArrow()).intersects(DrawnTextRect(login.NameLabel(other)))) << other;
    }
}

// The exit picture makes Startup return false before anything is loaded: no file is written and no
// modal window follows the login.
TEST_F(StartupTest, ExitPictureEndsWithoutWritingAnything) {
    platform.modalHandlers.push_back([](QDialog& dialog) {
        auto& login = static_cast<FormLogin&>(dialog);
        QTest::mouseClick(login.ExitPicture(), Qt::LeftButton);
        return login.result();
    });
    FormMain menu(navigator);
    EXPECT_FALSE(menu.Startup());
    EXPECT_EQ(UsrdatFiles(), QStringList{U("wordbank.cik")});
    EXPECT_EQ(platform.modalWindows, QStringList{U("FormLogin")});
}

// Signing in the learner at index 1 goes through a progress window and restores the unit saved for
// that learner, which shows on the title bar.
TEST_F(StartupTest, SignInLoadsRestoresAndExitSavesOnlyOnYes) {
    platform.modalHandlers.push_back(SignIn(1));
    FormMain menu(navigator);
    ASSERT_TRUE(menu.Startup());
    EXPECT_EQ(platform.modalWindows, (QStringList{U("FormLogin"), U("FormProgressBar")}));
    EXPECT_EQ(platform.modalTimeouts, 0);
    ASSERT_NE(ModuleDB2::CurrUnit, nullptr);
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("Fruit"));
    EXPECT_EQ(menu.TitleBar()->SeriesBookLabel()->text(), U("【小学英语】第一册"));
    EXPECT_EQ(menu.TitleBar()->UnitsLabel()->text(), U("Fruit"));
    EXPECT_TRUE(menu.VersionLabel()->text().startsWith(U("当前版本:12.0")));
    menu.show();

    // Byte copy of the word bank, so the No answer below can be shown to leave it untouched.
    const QByteArray bankBefore = install.ReadBytes(U("usrdat/wordbank.cik"));
    platform.boxAnswers.push_back(Platform::Answer::No);
    // close() returns false when the exit question is answered No, and nothing is saved.
    EXPECT_FALSE(menu.close());
    EXPECT_EQ(platform.boxes.last().text, U("真的要退出吗?"));
    EXPECT_EQ(platform.boxes.last().title, U("Tovanu"));
    EXPECT_EQ(platform.boxes.last().icon, Platform::Icon::Warning);
    EXPECT_EQ(platform.boxes.last().buttons, Platform::Buttons::YesNo);
    EXPECT_EQ(UsrdatFiles(), QStringList{U("wordbank.cik")});
    EXPECT_EQ(install.ReadBytes(U("usrdat/wordbank.cik")), bankBefore);

    // A changed word status is what the Yes path writes to WordStatus-2.wst, named after learner
    // id 2; the line holds the word in capitals and the two values given to SetStatus, as in
    // APPLE#1#0.
    ModuleDB2::TheDictionary->FindWord(U("apple"))->SetStatus(1, 0);
    platform.boxAnswers.push_back(Platform::Answer::Yes);
    EXPECT_TRUE(menu.close());
    EXPECT_EQ(UsrdatFiles(), (QStringList{U("WordStatus-2.wst"), U("uname.dat"), U("wordbank.cik")}));
    EXPECT_EQ(Lines("usrdat/WordStatus-2.wst").mid(0, 2), (QStringList{U("@ursid - 2"), U("APPLE#1#0")}));
    const QStringList learners = Lines("usrdat/uname.dat");
    // Only the signed-in learner's state line changes (its fourth field becomes 10); the other
    // learners are written back unchanged.
    EXPECT_EQ(learners.mid(0, 9), (QStringList{U("@ursid - 1"), U("Steven"), U("1001-0-0-0-0-0"),
                                               U("@ursid - 2"), U("Richard"), U("1001-0-0-10-0-0"),
                                               U("@ursid - 3"), U("Mary"), U("1001-0-0-0-0-0")}));
    // Closing with Yes also releases the dictionary.
    EXPECT_EQ(ModuleDB2::TheDictionary, nullptr);
    EXPECT_EQ(platform.modalTimeouts, 0);
}

// The first learner's state starts with series 2003, which startup does not restore; it falls back
// to series 1001 and the unit Fruit with no message box. On saving, the state becomes
// 1001-0-0-7-0-1: the first field is replaced, the third reset to 0, and the rest kept.
TEST_F(StartupTest, ADeletedLastUnitFallsBackToTheDefaultCourse) {
    install.WriteData(U("usrdat/uname.dat"),
                      U("@ursid - 1\nAnna\n2003-0-5-7-0-1\n@ursid - 2\nBen\n1001-1-0-0-0-0\n@ursid - 3\nCleo\n1001-0-0-0-0-0"));
    platform.modalHandlers.push_back(SignIn(0));
    FormMain menu(navigator);
    ASSERT_TRUE(menu.Startup());
    EXPECT_EQ(ModuleDB2::CurrSeries->SeriesID, 1001);
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("Fruit"));
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(U("|")).toStdString();
    menu.show();
    platform.boxAnswers.push_back(Platform::Answer::Yes);
    ASSERT_TRUE(menu.close());
    EXPECT_EQ(Lines("usrdat/uname.dat").mid(0, 3), (QStringList{U("@ursid - 1"), U("Anna"), U("1001-0-0-7-0-1")}));
}

// A word bank with no courses: before the word-bank editor opens, one information box has been
// shown. The stub editor returns 0, and a second box follows; no unit is loaded and the title bar
// stays empty.
TEST_F(StartupTest, AWordBankWithoutCoursesSaysSoBeforeTheEditor) {
    install.WriteData(U("usrdat/wordbank.cik"), U("{WORDBANK}\n12.0\n0\n\n\n{END}"));
    int boxesBeforeEditor = -1;
    // Stub editor that records how many boxes had been shown when it was opened.
    navigator.Register(Screen::WordBankEditor, [&](Navigator&, QWidget*) {
        boxesBeforeEditor = static_cast<int>(platform.boxes.size());
        return 0;
    });
    platform.modalHandlers.push_back(SignIn(0));
    FormMain menu(navigator);
    ASSERT_TRUE(menu.Startup());
    EXPECT_EQ(boxesBeforeEditor, 1);
    ASSERT_EQ(platform.boxes.size(), 2);
    EXPECT_EQ(platform.boxes.at(0).text, U("找不到可以加载的学习单元，请先选择一个教程！"));
    EXPECT_EQ(platform.boxes.at(0).title, U("加载教程"));
    EXPECT_EQ(platform.boxes.at(0).icon, Platform::Icon::Information);
    EXPECT_EQ(platform.boxes.at(1).text, U("ERR!"));
    EXPECT_EQ(platform.boxes.at(1).icon, Platform::Icon::None);
    EXPECT_EQ(platform.boxes.at(1).title, U("Tovanu"));
    EXPECT_EQ(ModuleDB2::CurrUnit, nullptr);
    EXPECT_TRUE(menu.TitleBar()->SeriesBookLabel()->text().isEmpty());
}

// Without the system dictionary, startup stops after sign-in with one critical box naming the
// missing file, and saves nothing.
TEST_F(StartupTest, AMissingSystemDictionaryEndsTheProgram) {
    QFile::remove(install.Path(U("dat/stddic.dic")));
    platform.modalHandlers.push_back(SignIn(0));
    FormMain menu(navigator);
    EXPECT_FALSE(menu.Startup());
    ASSERT_EQ(platform.boxes.size(), 1);
    EXPECT_EQ(platform.boxes.at(0).title, U("严重错误"));
    EXPECT_EQ(platform.boxes.at(0).text, U("无法读取系统词典，程序不能继续运行。\n\n") + install.Path(U("dat/stddic.dic")) +
                                             U("：文件不存在"));
    EXPECT_EQ(platform.boxes.at(0).icon, Platform::Icon::Critical);
    EXPECT_EQ(UsrdatFiles(), QStringList{U("wordbank.cik")});
}

} // namespace
