/*
 * Tests ClassUnit and ClassBook over the fixture dictionary with learner 1 signed in. It covers
 * per-mode best scores and coins, per-learner status slots, and adding words that point at shared
 * dictionary records. It also covers random and sequential walks that set ModuleDB2::CurrWord and
 * CurrWordIndex, test draws and answer choices, and book-level unit management and import checks.
 * The random source is pinned to seed 42 in SetUp and released in TearDown so draws repeat from
 * run to run.
 */
#include "model/ModuleDB2.h"
#include "core/RandomSource.h"
#include "model/CWord.h"
#include "model/ClassBook.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A temporary installation with the fixture dictionary and a signed-in learner.
class UnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
        RandomSource::Instance().SetFixedSeed(42);
    }
    void TearDown() override { RandomSource::Instance().ClearFixedSeed(); }

    // Adds the first count words of the list, each of which must be in the fixture; their order
    // fixes the indexes used later, e.g. index 3 is pear.
    void Fill(ClassUnit& unit, int count) {
        const char* words[] = {"apple", "banana", "orange", "pear", "grape", "peach",
                               "lemon", "melon", "cat", "dog", "bird", "fish"};
        for (int i = 0; i < count; ++i) {
            CWord* w = nullptr;
            ASSERT_TRUE(unit.AddWord(U(words[i]), w, QString()));
        }
    }

    TempInstall install;
};

TEST_F(UnitTest, BestScoresAndCoins) {
    ClassUnit unit;
    unit.SetUnitStatus(2, 80);
    // A lower score in the same mode does not replace the best one, 80.
    unit.SetUnitStatus(2, 60);
    EXPECT_EQ(unit.Score(2), 80);
    // The status is nine three-digit scores, so mode 2 sits at characters 6 to 8.
    EXPECT_EQ(unit.GetUnitStatus(-1).mid(6, 3), U("080"));

    const struct {
        qint16 mode, score;
        qint32 coins;
    } results[] = {{5, 100, 3}, {1, 100, 4}, {5, 100, 7}, {7, 100, 7}, {-1, 50, 7}, {6, 99, 7}};
    // Traced coins: a 100 in mode 5 pays 3, and pays again when repeated; a 100 in mode 1 pays 1;
    // mode 7, mode -1 and a 99 pay nothing.
    for (const auto& r : results) {
        unit.SetUnitStatus(r.mode, r.score);
        EXPECT_EQ(ModuleDB2::CurrUser->myCoin, r.coins) << r.mode << " " << r.score;
    }
    // Scores end as 100 for mode 1, 80 for mode 2, 100 for mode 5 and 99 for mode 6; mode 7 and
    // mode -1 leave no mark.
    EXPECT_EQ(unit.GetUnitStatus(-1), U("000100080000000100099000000"));
}

TEST_F(UnitTest, IsAllCompleted) {
    ClassUnit unit;
    for (qint16 m = 0; m < 3; ++m)
        unit.SetUnitStatus(m, 100);
    // With modes 0 to 2 at 100 it counts 3; once modes 0 to 6 are all at 100 it returns 100.
    EXPECT_EQ(unit.IsAllCompleted(), 3);
    for (qint16 m = 3; m < 7; ++m)
        unit.SetUnitStatus(m, 100);
    EXPECT_EQ(unit.IsAllCompleted(), 100);
}

TEST_F(UnitTest, StatusSlotsByLearnerId) {
    const QString a = U("010020030040050060070080090");
    const QString b = U("100100100100100100100100100");
    ClassUnit unit;
    unit.LoadUnitStatus(a, 1); // the signed-in learner's slot fills the scores
    EXPECT_EQ(unit.Score(0), 10);
    EXPECT_EQ(unit.Score(8), 90);
    // Learner 2's text goes into its own slot and leaves the scores alone.
    unit.LoadUnitStatus(b, 2);
    EXPECT_EQ(unit.Score(0), 10);
    // A 26-character text and a negative id are ignored, so slot 2 still holds b.
    unit.LoadUnitStatus(a.left(26), 2);
    unit.LoadUnitStatus(a, -5);
    EXPECT_EQ(unit.GetUnitStatus(2), b);
    // Learner 3 shares nothing with 1 and 2: it keeps slot 0, so every default learner has one.
    unit.LoadUnitStatus(a, 3);
    EXPECT_EQ(unit.GetUnitStatus(0), a);
    EXPECT_EQ(ClassUnit::SlotOf(3), 0);
    EXPECT_EQ(ClassUnit::SlotOf(1), 1);
    EXPECT_EQ(ClassUnit::SlotOf(2), 2);
    // An id with no slot gives an empty string.
    EXPECT_EQ(unit.GetUnitStatus(-7), QString());

    ModuleDB2::CurrUser->userID = 3;
    // With learner 3 signed in, slot 0 is the current one, so loading it fills the scores and -1
    // reads it back.
    unit.LoadUnitStatus(b, 0);
    EXPECT_EQ(unit.Score(4), 100);
    EXPECT_EQ(unit.GetUnitStatus(-1), b);
}

TEST_F(UnitTest, AddWordUsesTheSharedDictionaryWord) {
    ClassUnit unit;
    CWord* w = nullptr;
    ASSERT_TRUE(unit.AddWord(U("Ice-Cream"), w, U("雪糕")));
    // The unit keeps the dictionary's own record, with the unit's spelling and meaning written
    // into it.
    EXPECT_EQ(w, ModuleDB2::TheDictionary->FindWord(U("ICECREAM")));
    EXPECT_EQ(w->UserEn, U("Ice-Cream"));
    EXPECT_EQ(w->Chinese, U("雪糕"));
    // 'ice cream' reduces to the same key, so it counts as a duplicate and nulls w.
    EXPECT_FALSE(unit.AddWord(U("ice cream"), w, QString()));
    EXPECT_EQ(w, nullptr);
    EXPECT_FALSE(unit.AddWord(U("xylophone"), w, QString()));
    EXPECT_FALSE(unit.AddWord(U("   "), w, QString()));
    EXPECT_EQ(unit.WordNum(), 1);
    EXPECT_TRUE(unit.GetWordByEnglish(U("ICECREAM"), w));
    // GetWordByEnglish compares against the stored key, so lower case misses.
    EXPECT_FALSE(unit.GetWordByEnglish(U("icecream"), w));

    unit.Clear();
    unit.LoadWordStr(U("apple\npear # 鸭梨\nxylophone"), false);
    EXPECT_EQ(unit.WordNum(), 0) << "a list with an unknown word adds nothing";
    // Blank lines are skipped, and 'pear # meaning' sets pear's meaning.
    unit.LoadWordStr(U("apple\npear # 鸭梨\n\n"), false);
    ASSERT_EQ(unit.WordNum(), 2);
    ASSERT_TRUE(unit.GetWordByID(1, w));
    EXPECT_EQ(w->Chinese, U("鸭梨"));
    EXPECT_FALSE(unit.GetWordByID(2, w));
    // UnitString opens with '#' and the unit name, empty here, then one key per line, each line
    // ending in CRLF.
    EXPECT_EQ(unit.UnitString(), U("#\r\nAPPLE\r\nPEAR\r\n"));
}

TEST_F(UnitTest, RandomPassVisitsEveryWordOnce) {
    ClassUnit unit;
    Fill(unit, 5);
    std::set<qint16> seen;
    for (int i = 0; i < 5; ++i) {
        // Each draw sets CurrWord and CurrWordIndex and marks the word read, so five draws cover
        // all five words.
        ASSERT_TRUE(unit.GetRandWord());
        seen.insert(ModuleDB2::CurrWordIndex);
        EXPECT_TRUE(ModuleDB2::CurrWord->bRandRead);
    }
    EXPECT_EQ(seen.size(), 5u);
    // Once every word is read no draw succeeds until InitRandReadStatus clears the marks; an empty
    // unit never draws.
    EXPECT_FALSE(unit.GetRandWord());
    unit.InitRandReadStatus();
    EXPECT_TRUE(unit.GetRandWord());
    EXPECT_FALSE(ClassUnit().GetRandWord());
}

TEST_F(UnitTest, NextWordStopsAtBothEnds) {
    ClassUnit unit;
    Fill(unit, 4);
    ASSERT_TRUE(unit.SetCurrWord(0));
    // At the first word a backward step fails and the index stays at 0.
    EXPECT_FALSE(unit.GetNextWord(-1));
    EXPECT_EQ(ModuleDB2::CurrWordIndex, 0);
    for (qint16 expected = 1; expected <= 3; ++expected) {
        ASSERT_TRUE(unit.GetNextWord(1));
        EXPECT_EQ(ModuleDB2::CurrWordIndex, expected);
    }
    EXPECT_FALSE(unit.GetNextWord(1));
    EXPECT_EQ(ModuleDB2::CurrWord->English, U("PEAR"));
    // Index 4 is past the last of four words.
    EXPECT_FALSE(unit.SetCurrWord(4));
    ModuleDB2::CurrUser->bRand = true;
    EXPECT_TRUE(unit.GetNextWord(1)); // random order never ends before the pass does
}

TEST_F(UnitTest, TestWordsAndAnswerChoices) {
    ClassUnit unit;
    Fill(unit, 6);
    // InitTestStatus clears each word's test state so all six can be drawn.
    unit.InitTestStatus();
    std::set<qint16> drawn;
    CWord* w = nullptr;
    for (int i = 0; i < 6; ++i) {
        // Returns the index of an untested word and points w at it; marking it right keeps it from
        // being drawn again.
        const qint16 p = unit.GetTestWord2(w);
        ASSERT_GE(p, 0);
        w->SetStatus(1, 0);
        drawn.insert(p);
    }
    EXPECT_EQ(drawn.size(), 6u);
    CWord* untouched = w;
    // With nothing left it returns -1 and leaves w as it was.
    EXPECT_EQ(unit.GetTestWord2(w), -1);
    EXPECT_EQ(w, untouched);
    EXPECT_EQ(unit.CorrectNum(), 6);

    // 200 seeded rounds, each giving four distinct choices within 0..5 that include the asked
    // index.
    for (int round = 0; round < 200; ++round) {
        const qint16 asked = static_cast<qint16>(round % 6);
        std::array<qint32, 4> ans{};
        EXPECT_EQ(unit.GetAnsArr(asked, ans), 4);
        EXPECT_EQ(std::set<qint32>(ans.begin(), ans.end()).size(), 4u);
        EXPECT_NE(std::find(ans.begin(), ans.end(), asked), ans.end());
        for (qint32 a : ans)
            EXPECT_TRUE(a >= 0 && a < 6);
    }
}

TEST_F(UnitTest, AnswerChoicesBelowFourWordsDoNotHang) {
    // With fewer than four words the unfilled choices are -1; even an empty unit gets one choice,
    // so max(count, 1) are filled.
    for (int count = 0; count <= 3; ++count) {
        ClassUnit unit;
        Fill(unit, count);
        std::array<qint32, 4> ans{};
        unit.GetAnsArr(0, ans);
        std::set<qint32> filled;
        for (qint32 a : ans) {
            if (a >= 0)
                filled.insert(a);
        }
        EXPECT_EQ(static_cast<int>(filled.size()), std::max(count, 1)) << count;
        EXPECT_EQ(std::count(ans.begin(), ans.end(), -1), 4 - std::max(count, 1)) << count;
    }
}

TEST_F(UnitTest, TestCounts) {
    ClassUnit unit;
    Fill(unit, 4);
    unit.InitTestStatus();
    CWord* w = nullptr;
    unit.GetWordByID(0, w);
    w->SetStatus(0, 0);
    unit.GetWordByID(1, w);
    w->SetStatus(1, 0);
    EXPECT_EQ(unit.WrongNum(), 1);
    EXPECT_EQ(unit.CorrectNum(), 1);
    EXPECT_EQ(unit.UnTestedNum(), 1);
}

TEST_F(UnitTest, BookAddsRenumbersAndSelectsUnits) {
    ClassBook book;
    book.BookName = U("第一册");
    // 'Unit 2' and 'unit 2' are both accepted, since names are compared with case.
    for (const char* name : {"Unit  1", "Unit 2", "unit 2", "Unit 3"}) {
        QString n = U(name);
        ClassUnit* u = nullptr;
        EXPECT_TRUE(book.AddUnit(n, u, false)) << name;
    }
    QString dup = U(" Unit 1 ");
    ClassUnit* u = nullptr;
    // A name that matches once trimmed is refused, and AddUnit writes the trimmed form back into
    // its argument.
    EXPECT_FALSE(book.AddUnit(dup, u, false));
    EXPECT_EQ(dup, U("Unit 1"));
    QString blank = U("\t ");
    EXPECT_FALSE(book.AddUnit(blank, u, false));

    // Deleting index 1 renumbers the later units: 'unit 2' becomes 1 and 'Unit 3' becomes 2.
    ASSERT_TRUE(book.DelUnit(1));
    ASSERT_TRUE(book.GetUnitByName(U("unit 2"), u));
    EXPECT_EQ(u->UnitID, 1);
    ASSERT_TRUE(book.GetUnitbyID(2, u));
    EXPECT_EQ(u->UnitName, U("Unit 3"));
    EXPECT_FALSE(book.DelUnit(3));
    EXPECT_FALSE(book.GetUnitbyID(-1, u));
    // A failed lookup nulls the out pointer.
    EXPECT_EQ(u, nullptr);

    ASSERT_TRUE(book.GetUnitbyID(2, u));
    Fill(*u, 4);
    // Only the unit filled with four words counts as valid.
    EXPECT_EQ(book.ValidUnitNum(), 1);
    EXPECT_TRUE(book.SetCurrUnit(2));
    EXPECT_EQ(ModuleDB2::CurrUnit, u);
    // SetCurrUnit also records the unit in the learner's nLastUnit.
    EXPECT_EQ(ModuleDB2::CurrUser->nLastUnit, 2);
    EXPECT_FALSE(book.SetCurrUnit(3));

    u->SetUnitStatus(0, 50);
    // The listing opens with '%' and the book name, then '#name-' and the scores per unit; 'Unit
    // 1' was stored with one space.
    EXPECT_TRUE(book.ListAllUnitStatus().startsWith(U("%第一册\t\t#Unit 1-000000000")));
    EXPECT_TRUE(book.ListAllUnitStatus().endsWith(U("\t#Unit 3-050000000000000000000000000")));
    // BookString writes each unit as '#name' with a blank line between, CRLF throughout.
    EXPECT_TRUE(book.BookString().startsWith(U("%第一册\r\n\r\n#Unit 1\r\n\r\n#unit 2\r\n")));

    while (book.UnitNum() > 0)
        EXPECT_TRUE(book.DelUnit(0));
    EXPECT_FALSE(book.IsUnitIDExist(0));
    EXPECT_EQ(book.ListAllUnitStatus(), QString());
}

TEST_F(UnitTest, FormatCheckOfAnImportText) {
    const QString unknownHead =
        U("发现不能识别的单词！有下面几种可能的原因造成这种错误:\r\n\r\n1. 单词拼写错误；\r\n"
          "2. 输入了比较生僻的单词\r\n3. 输入了短语或句子。\r\n\r\n"
          "下面是不能导入词库的单词，请修改或删除这些单词! \r\n\r\n");
    const struct {
        const char* name;
        const char* text;
        bool ok;
        QString expected; // the normalised text or the report
    } cases[] = {
        {"passes", "dog\n# Fruit \napple\npear # 鸭梨\nbanana\nlemon\n#Fruit\ngrape\n", true,
         U("\r\n# Fruit\r\n\r\napple # 苹果\r\npear # 鸭梨\r\nbanana # 香蕉\r\nlemon # 柠檬\r\ngrape # 葡萄\r\n")},
        {"unknown words", "#A\napple\nxylophone\n\nqwerty # 键盘", false,
         unknownHead + U("\r\n0003:xylophone\r\n0005:qwerty # 键盘")},
        {"no unit", "apple\npear\nbanana\nlemon", false,
         U("缺少单元信息,一本教材必须包含至少一个单元名称！")},
        {"short units", "#A\napple\npear\nbanana\n#B\ncat\n#C\ndog\nfish\nbird\nduck", false,
         U("A 导入错误:单词少于4个\r\nB 导入错误:单词少于4个\r\n")},
    };
    // Traced rules: lines before the first '#' header are dropped (dog), and a repeated unit name
    // joins the first unit. A word without a meaning takes the dictionary's. Unknown words are
    // listed by line number under a fixed heading. A text with no unit header fails, and each unit
    // with fewer than four words is named in the error.
    for (const auto& c : cases) {
        ClassBook scratch;
        QString out;
        QString err;
        EXPECT_EQ(scratch.CheckChineseForBook(U(c.text), out, err), c.ok) << c.name;
        EXPECT_EQ(c.ok ? out : err, c.expected) << c.name;
    }
}

} // namespace
