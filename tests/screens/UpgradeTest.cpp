/*
 * Checks an upgrade in which the installation's word bank brings a new standard course, while the
 * learner's files sit in a separate user folder. Starting and then exiting with Yes must merge the
 * new course into the learner's word bank, keep the learner's own course, its scores and the
 * learner's position. Two full start-and-exit runs must both keep that result, and no box may
 * report a damaged data file.
 */
#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "model/CSeries.h"
#include "model/ModuleDB2.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/SignIn.h"
#include "support/TempInstall.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A custom course, series 2004, found only in the learner's word bank.
const char* const LearnersCourse = "{SERIES}\n<自定义>用户词\n\n2004\n\n{BOOK}\nB\n{UNIT}\nU\n"
                                   "000000000000000000000000000\n000000000000000000000000000\n"
                                   "000000000000000000000000000\napple # 苹果\npear # 梨\nred # 红色\nblue # 蓝色\n"
                                   "{END_SERIES}\n{END}";
// A standard course, series 1002, found only in the installed word bank.
const char* const NewCourse = "{SERIES}\n初中英语\n新教程\n1002\n\n{BOOK}\n七年级\n{UNIT}\nColours\n"
                              "000000000000000000000000000\n000000000000000000000000000\n000000000000000000000000000\n"
                              "red # 红色\nblue # 蓝色\ngreen # 绿色\nyellow # 黄色\n{END_SERIES}\n{END}";

// Replaces the fixture bank's last "{END}" (five characters) with the course, which brings its own
// closing "{END}".
QString WithLastCourse(const char* course) {
    QString bank = TestFiles::FixtureText("wordbank.txt").trimmed();
    return bank.replace(bank.lastIndexOf(U("{END}")), 5, U(course));
}

// An installed package: the installation is only read; the learner's files live in a user folder
// written by an earlier version, and a newer package brings a new standard course.
TEST(Upgrade, NewStandardCoursesReachTheLearnersWordBankWithTheLearnersOwnKept) {
    TempInstall install;
    QTemporaryDir user;
    install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
    install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.dic"));
    install.WriteData(U("usrdat/wordbank.cik"), WithLastCourse(NewCourse));
    // Points the program at the user folder for the learner's files, so the installation is only
    // read.
    DataPaths::UserPath = user.path();
    QDir(user.path()).mkpath(U("usrdat"));
    const auto writeUser = [&user](const char* relative, const QString& text) {
        QFile file(user.filePath(U(relative)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written with ModuleCrpt::DataBytesOf so the program reads them back like its own saved
        // files.
        file.write(ModuleCrpt::DataBytesOf(text, false));
    };
    // The scores put in here must still be in the saved bank after each run.
    writeUser("usrdat/wordbank.cik", WithLastCourse(LearnersCourse).replace(U("010020030040050060070000000"),
                                                                            U("090090090090090090090000000")));
    writeUser("usrdat/uname.dat", U("@ursid - 1\nSteven\n2004-0-0-0-0-1\n@ursid - 2\nRichard\n1001-0-0-0-0-0\n"
                                    "@ursid - 3\nMary\n1001-0-0-0-0-0"));

    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
    // A second run starts from the bank the first run saved, and must still hold the new course,
    // the learner's own course and the scores.
    for (int run = 0; run < 2; ++run) {
        platform.modalHandlers.push_back(SignIn(0));
        FormMain menu(navigator);
        ASSERT_TRUE(menu.Startup());
        EXPECT_EQ(ModuleDB2::CurrSeries->SeriesID, 2004) << "the learner's own position";
        menu.show();
        platform.boxAnswers.push_back(Platform::Answer::Yes);
        ASSERT_TRUE(menu.close());

        QString bank;
        ASSERT_TRUE(ModuleCrpt::ReadDataText(user.filePath(U("usrdat/wordbank.cik")), bank));
        EXPECT_TRUE(bank.contains(U("初中英语\n新教程\n1002"))) << "run " << run;
        EXPECT_TRUE(bank.contains(U("<自定义>用户词"))) << "run " << run;
        EXPECT_TRUE(bank.contains(U("090090090090090090090000000"))) << "the learner's scores, run " << run;
    }
    // No run may report a data file as damaged.
    for (const auto& box : platform.boxes)
        EXPECT_NE(box.title, U("数据文件损坏")) << box.text.toStdString();
}

} // namespace
