/*
 * Tests the main menu's last tile, the daily review (今日复习). Its caption shows how many answered
 * words are due today. A click either shows a message or hands a unit of due words to the study
 * screen. It may then open the games window, and afterwards it puts the learner back on their own
 * unit. The fixture's Study opener records how many words it got, and its Games opener answers
 * every word as a game would. Both read the current unit through ModuleDB2. A second test damages
 * the history's .idx file and expects the caption still to count the due words.
 */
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
#include <QFile>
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
    bool answeredWhileStudying; // the child found a game from the study screen
    bool games;                 // the games window opened after the study screen
    const char* after;          // the caption once back on the main menu
};

// Names each instance and its failures after the case's name.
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
            // Records -1 when there is no current unit, so a missing unit is told apart from a
            // row's expected 0.
            studied = ModuleDB2::CurrUnit ? ModuleDB2::CurrUnit->WordNum() : -1;
            if (GetParam().answeredWhileStudying)
                AnswerTheUnit();
            return 0;
        });
        // Answering every word here makes them no longer due, which is why the caption drops after
        // the games.
        navigator.Register(Screen::Games, [this](Navigator&, QWidget*) {
            played = true;
            AnswerTheUnit();
            return 0;
        });
    }

    // Every word of the current unit answered right, as a game records it.
    static void AnswerTheUnit() {
        CWord* word = nullptr;
        // The loop stops when GetWordByID returns false for an ID past the unit's last word.
        for (qint32 i = 0; ModuleDB2::CurrUnit->GetWordByID(i, word); ++i)
            AnswerHistory::Append(1, word->English, 0, true, QDateTime::currentSecsSinceEpoch());
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
    // Stays 0 in the rows where a message comes and the study screen is never opened.
    int studied = 0;
    bool played = false;
};

// Example: with 22 due, the study screen gets a portion of 20 and the games answer them, so "今日复习
// 2" remains. With 2 due, the unit is topped up to 4 words.
INSTANTIATE_TEST_SUITE_P(
    Table, ReviewTile,
    ::testing::Values(ReviewCase{"NothingAnswered", 0, 0, "今日复习", 0, "还没有要复习的单词", false, false, "今日复习"},
                      ReviewCase{"NothingDueToday", 0, 3, "今日复习", 0, "今天没有要复习的单词。下一次复习在", false, false, "今日复习"},
                      ReviewCase{"TwoDueToppedUpToAGame", 2, 3, "今日复习 2", 4, nullptr, false, true, "今日复习"},
                      ReviewCase{"MoreThanADaysPortion", 22, 0, "今日复习 22", 20, nullptr, false, true, "今日复习 2"},
                      ReviewCase{"AnsweredOnTheStudyScreen", 6, 0, "今日复习 6", 6, nullptr, true, false, "今日复习"}),
    [](const ::testing::TestParamInfo<ReviewCase>& info) { return std::string(info.param.name); });

TEST_P(ReviewTile, SaysWhatIsDueAndPlaysADaysPortionWithoutMovingTheLearner) {
    const ReviewCase& c = GetParam();
    // Queued before Startup so the sign-in dialog it raises is answered.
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
    // The review tile is the last of FormMain::TileCount tiles.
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
    EXPECT_EQ(played, c.games) << "seeing the words is not answering them";
    EXPECT_EQ(menu.Caption(Tile)->text(), U(c.after)) << "the count falls as words are answered";
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, unitBefore) << "back on the learner's own unit";
    // A Yes is queued for any box that closing the menu raises.
    platform.boxAnswers.push_back(Platform::Answer::Yes);
    menu.close();
}

} // namespace

namespace {

// A snapshot whose answers name words past its key list: the start-up reads the text instead.
TEST(ReviewTileAtStartUp, SurvivesADamagedHistorySnapshot) {
    // A first run writes 4000 answers over five words and loads them. Closing that menu leaves
    // History-1.idx beside the text file, and the test then changes two bytes near its end.
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
    install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.dic"));
    install.InstallFixture(U("wordbank.txt"), U("usrdat/wordbank.cik"));
    Navigator navigator;
    platform.modalHandlers.push_back(SignIn(0));
    {
        FormMain menu(navigator);
        ASSERT_TRUE(menu.Startup());
        QStringList words;
        ModuleDB2::TheDictionary->ADDAllWordToList(words);
        ASSERT_GE(words.size(), 5);
        const qint64 longAgo = QDateTime::currentSecsSinceEpoch() - 30 * 86400;
        QByteArray lines;
        for (int i = 0; i < 4000; ++i)
            lines += QByteArray::number(longAgo + i) + ' ' + ModulePubFunc::WordKey(words.at(i % 5)).toUtf8() + " 0 1\n";
        install.WriteBytes(U("usrdat/History-1.txt"), lines);
        AnswerHistory().Load(1);
        platform.boxAnswers.push_back(Platform::Answer::Yes);
        menu.close();
    }
    QFile snapshot(install.Path(U("usrdat/History-1.idx")));
    ASSERT_TRUE(snapshot.open(QIODevice::ReadWrite));
    QByteArray bytes = snapshot.readAll();
    bytes[bytes.size() - 4] = '\x7f'; // the last answer's word
    bytes[bytes.size() - 3] = '\x7f';
    snapshot.seek(0);
    snapshot.write(bytes);
    snapshot.close();

    platform.modalHandlers.push_back(SignIn(0));
    FormMain menu(navigator);
    ASSERT_TRUE(menu.Startup());
    menu.show();
    menu.LayOut();
    // All five words still count after the damage.
    EXPECT_EQ(menu.Caption(FormMain::TileCount - 1)->text(), U("今日复习 5"));
    platform.boxAnswers.push_back(Platform::Answer::Yes);
    menu.close();
}

} // namespace
