/*
 * Tests how ModuleDB2 loads and saves the three learners in usrdat/uname.dat, how ClassUser reads
 * and writes its feature string, and how a learner's word levels go to and from its own WordStatus
 * file. A learner record is a '@ursid - id' line, the name, then a dash-separated line of series,
 * book, unit, score, one more number and coins. Word-status tests load the fixture dictionary
 * first, because the levels live in ModuleDB2::TheDictionary.
 */
#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The read's success flag is ignored; callers compare the lines directly.
QStringList ReadLines(const TempInstall& install, const char* relative) {
    QStringList lines;
    ModuleCrpt::ReadDataLines(install.Path(U(relative)), lines);
    return lines;
}

TEST(Learners, DefaultsWhenThereIsNoFileAndTheirSavedForm) {
    TempInstall install;
    // With no uname.dat the three default learners get ids 1 to 3 and series 1001.
    ModuleDB2::LoadUsers();
    const char* names[] = {"Steven", "Richard", "Mary"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ModuleDB2::Learners[k]->userName, U(names[k]));
        EXPECT_EQ(ModuleDB2::Learners[k]->userID, k + 1);
        EXPECT_EQ(ModuleDB2::Learners[k]->nLastSeries, 1001);
    }
    ASSERT_TRUE(ModuleDB2::SaveUsers());
    // Three lines per learner, and the file ends with a line break, hence the last empty entry.
    EXPECT_EQ(ReadLines(install, "usrdat/uname.dat"),
              (QStringList{U("@ursid - 1"), U("Steven"), U("1001-0-0-0-0-0"), U("@ursid - 2"),
                           U("Richard"), U("1001-0-0-0-0-0"), U("@ursid - 3"), U("Mary"),
                           U("1001-0-0-0-0-0"), QString()}));
}

TEST(Learners, RoundTripKeepsEveryStoredField) {
    TempInstall install;
    ModuleDB2::LoadUsers();
    ClassUser& richard = *ModuleDB2::Learners[1];
    richard.userName = U(" 小明 ");
    richard.myScore = 125;
    richard.myCoin = 7;
    richard.nLastSeries = 2001;
    richard.nLastBook = 2;
    richard.nLastUnit = 5;
    // The name keeps its surrounding spaces; the fifth number is 0 here.
    EXPECT_EQ(richard.GetUserFeatureToStr(), U("@ursid - 2\n 小明 \n2001-2-5-125-0-7"));
    ASSERT_TRUE(ModuleDB2::SaveUsers());

    // Zeroing the score before reloading shows the 125 comes from the file.
    ModuleDB2::Learners[1]->myScore = 0;
    ModuleDB2::LoadUsers();
    EXPECT_EQ(ModuleDB2::Learners[1]->userName, U(" 小明 "));
    EXPECT_EQ(ModuleDB2::Learners[1]->myScore, 125);
    EXPECT_EQ(ModuleDB2::Learners[1]->nLastUnit, 5);
    EXPECT_EQ(ModuleDB2::Learners[1]->myCoin, 7);
}

TEST(Learners, FeatureStringFieldCounts) {
    const struct {
        const char* text;
        qint16 series, book, unit;
        qint32 score, coin;
    } cases[] = {
        {"5-6-7", 9, 9, 9, 99, 99},
        {"5-6-7-8-9", 5, 6, 7, 99, 99},
        {"5-6-7-8-9-10", 5, 6, 7, 8, 10},
        {"1001-0-0-0-0-0-0", 1001, 0, 0, 0, 0},
        {"x-1.5-y-z-0-3", 0, 1, 0, 0, 3},
    };
    // Traced rules: three fields change nothing, and five set only series, book and unit. Six also
    // set score and coin, and a seventh is ignored. A field that is not a whole number reads as 0
    // ('x'), while '1.5' gives 1.
    for (const auto& c : cases) {
        ClassUser u;
        u.nLastSeries = u.nLastBook = u.nLastUnit = 9;
        u.myScore = u.myCoin = 99;
        u.LoadUserFeatureFromStr(U(c.text));
        EXPECT_EQ(u.nLastSeries, c.series) << c.text;
        EXPECT_EQ(u.nLastBook, c.book) << c.text;
        EXPECT_EQ(u.nLastUnit, c.unit) << c.text;
        EXPECT_EQ(u.myScore, c.score) << c.text;
        EXPECT_EQ(u.myCoin, c.coin) << c.text;
    }
}

TEST(Learners, ADamagedIdLosesOnlyTheIdAndNoTwoLearnersShareASlot) {
    TempInstall install;
    // The second record has an unreadable id and the third stops after its header.
    install.WriteData(U("usrdat/uname.dat"),
                      U("@ursid - 3\nAnna\n2001-1-1-50-0-2\n@ursid - x\nBroken\n1-1-1-1-1-1\n@ursid - 2"));
    const LoadResult result = ModuleDB2::LoadUsers();
    EXPECT_EQ(ModuleDB2::Learners[0]->userName, U("Anna"));
    EXPECT_EQ(ModuleDB2::Learners[0]->userID, 3);
    EXPECT_EQ(ModuleDB2::Learners[0]->myScore, 50);
    EXPECT_EQ(ModuleDB2::Learners[1]->userName, U("Broken")) << "name, points and coins stay";
    EXPECT_EQ(ModuleDB2::Learners[1]->myCoin, 1);
    EXPECT_EQ(ModuleDB2::Learners[1]->userID, 2);
    EXPECT_EQ(ModuleDB2::Learners[2]->userName, U("Mary"));
    EXPECT_EQ(ModuleDB2::Learners[2]->userID, 1) << "3 and 0 would share Anna's slot, 2 is taken";
    EXPECT_EQ(ModuleDB2::Learners[2]->nLastSeries, 1001);
    EXPECT_TRUE(result.IsDamaged());
    ASSERT_EQ(result.Faults().size(), 2);
    // Faults give the file lines of the bad id (4) and of the cut-off header (7).
    EXPECT_EQ(result.Faults().at(0).line, 4);
    EXPECT_EQ(result.Faults().at(1).line, 7);
}

class WordStatusFile : public ::testing::Test {
protected:
    void SetUp() override {
        install.LoadFixtureDictionary();
        // The id names the file WordStatus-1.wst and the header written into it.
        user.userID = 1;
    }
    TempInstall install;
    ClassUser user;
};

TEST_F(WordStatusFile, HeaderOnlyForALearnerWithoutProgress) {
    ASSERT_TRUE(user.SaveUserWordStatus());
    // Header, an empty status body, then the final line break.
    EXPECT_EQ(ReadLines(install, "usrdat/WordStatus-1.wst"),
              (QStringList{U("@ursid - 1"), QString(), QString()}));
}

TEST_F(WordStatusFile, IsReadOnlyForItsOwnLearner) {
    ClassDBdictionary& dic = *ModuleDB2::TheDictionary;
    dic.FindWord(U("apple"))->UpdateWordStatus(3, -2);
    dic.FindWord(U("zoo"))->UpdateWordStatus(9, 9);
    ASSERT_TRUE(user.SaveUserWordStatus());
    // Only words with levels are saved, in bucket order.
    EXPECT_EQ(ReadLines(install, "usrdat/WordStatus-1.wst"),
              (QStringList{U("@ursid - 1"), U("APPLE#3#-2"), U("ZOO#9#9"), QString()}));

    install.LoadFixtureDictionary(); // a fresh dictionary
    user.LoadUserWordStatus();
    EXPECT_EQ(ModuleDB2::TheDictionary->FindWord(U("apple"))->iTestResult2, -2);
    EXPECT_EQ(ModuleDB2::TheDictionary->FindWord(U("zoo"))->iTestResult1, 9);

    const struct {
        const char* header;
        qint16 id;
        bool applies;
    } cases[] = {{"@ursid - 2", 1, false}, {"@ursid - 2", 2, true}, {"", 0, true}, {"@ursid - x", 0, true}};
    // A header for another learner is ignored. A matching header, no header or an unreadable id
    // apply for learner 0. Bad and unknown lines are skipped while PEAR still loads.
    for (const auto& c : cases) {
        install.LoadFixtureDictionary();
        ClassUser other;
        other.userID = c.id;
        install.WriteData(QStringLiteral("usrdat/WordStatus-%1.wst").arg(c.id),
                          U(c.header) + U("\nPEAR#4#4\nbad line\nGHOST#1#1\n"));
        other.LoadUserWordStatus();
        EXPECT_EQ(ModuleDB2::TheDictionary->FindWord(U("pear"))->iTestResult1, c.applies ? 4 : 0)
            << c.header << " for " << c.id;
    }
}

TEST_F(WordStatusFile, NothingWithoutADictionaryOrFolder) {
    ModuleDB2::TheDictionary.reset();
    // With no dictionary there is nothing to save.
    EXPECT_FALSE(user.SaveUserWordStatus());
    user.LoadUserWordStatus();
    install.LoadFixtureDictionary();
    // Pointing the app path at a folder that does not exist makes the save fail.
    DataPaths::AppPath = install.Path(U("missing"));
    EXPECT_FALSE(user.SaveUserWordStatus());
}

} // namespace
