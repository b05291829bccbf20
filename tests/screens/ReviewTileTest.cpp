#include "core/ModulePubFunc.h"
#include "model/AnswerHistory.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ModuleDB2.h"
#include "model/ReviewSchedule.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/SignIn.h"
#include "support/TempInstall.h"

#include <QDateTime>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ReviewCase {
    const char* name;
    int due;          // words answered ten days ago: due today
    int later;        // words answered today: due in four days
    const char* caption;
    int unitWords;    // words of the unit the study screen plays; 0 when a message comes instead
    const char* told; // the message's beginning, when one comes
};

void PrintTo(const ReviewCase& c, std::ostream* os) {
    *os << c.name;
}

class ReviewTile : public ::testing::TestWithParam<ReviewCase> {
protected:
    void SetUp() override {
        install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
        install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.dic"));
        install.InstallFixture(U("wordbank.txt"), U("usrdat/wordbank.cik"));
        navigator.Register(Screen::Study, [this](Navigator&, QWidget*) {
            studied = ModuleDB2::CurrUnit ? ModuleDB2::CurrUnit->WordNum() : -1;
            return 0;
        });
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
    int studied = 0;
};

INSTANTIATE_TEST_SUITE_P(
    Table, ReviewTile,
    ::testing::Values(ReviewCase{"NothingAnswered", 0, 0, "今日复习", 0, "还没有要复习的单词"},
                      ReviewCase{"NothingDueToday", 0, 3, "今日复习", 0, "今天没有要复习的单词。下一次复习在"},
                      ReviewCase{"TwoDueToppedUpToAGame", 2, 3, "今日复习 2", 4, nullptr},
                      ReviewCase{"MoreThanADaysPortion", 22, 0, "今日复习 22", 20, nullptr}),
    [](const ::testing::TestParamInfo<ReviewCase>& info) { return std::string(info.param.name); });

TEST_P(ReviewTile, SaysWhatIsDueAndPlaysADaysPortionWithoutMovingTheLearner) {
    const ReviewCase& c = GetParam();
    platform.modalHandlers.push_back(SignIn(0));
    FormMain menu(navigator);
    ASSERT_TRUE(menu.Startup());
    QStringList words;
    ModuleDB2::TheDictionary->ADDAllWordToList(words);
    ASSERT_GE(words.size(), c.due + c.later);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < c.due + c.later; ++i)
        AnswerHistory::Append(1, ModulePubFunc::WordKey(words.at(i)), 0, true, i < c.due ? now - 10 * 86400 : now);
    menu.show();
    menu.LayOut();
    constexpr int Tile = FormMain::TileCount - 1;
    EXPECT_EQ(menu.Caption(Tile)->text(), U(c.caption));
    const QString unitBefore = ModuleDB2::CurrUnit->UnitName;

    const int boxes = static_cast<int>(platform.boxes.size());
    QTest::mouseClick(menu.Caption(Tile), Qt::LeftButton);
    EXPECT_EQ(studied, c.unitWords);
    if (c.told) {
        ASSERT_EQ(static_cast<int>(platform.boxes.size()), boxes + 1);
        EXPECT_TRUE(platform.boxes.last().text.startsWith(U(c.told))) << platform.boxes.last().text.toStdString();
    }
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, unitBefore) << "back on the learner's own unit";
    platform.boxAnswers.push_back(Platform::Answer::Yes);
    menu.close();
}

} // namespace
