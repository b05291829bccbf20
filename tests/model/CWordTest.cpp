/*
 * Exercises CWord, the per-word learning record: how SetStatus moves the recognition level
 * iTestResult1, the spelling level iTestResult2, the test state myTestedStatus and myTestedError
 * and the learner's score. It also covers how the two levels map to status labels, and how
 * dictionary lines and status lines are parsed and written back. Tests that score go through
 * ModuleDB2's global current learner and GameBarRefresher hook, so they first build a TempInstall
 * and call SetFreshCurrUser.
 */
#include "model/ModuleDB2.h"
#include "core/SharedText.h"
#include "model/CWord.h"
#include "model/ClassUser.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <gtest/gtest.h>

namespace {

// Builds a word whose English key is the upper-cased text with hyphens removed, the same key form
// the dictionary parsers produce, e.g. 'ice-cream' gives ICECREAM.
CWord MakeWord(const char* written, qint16 r1 = 0, qint16 r2 = 0) {
    CWord w;
    w.UserEn = U(written);
    w.English = U(written).toUpper().remove(QLatin1Char('-'));
    w.iTestResult1 = r1;
    w.iTestResult2 = r2;
    return w;
}

// One SetStatus call: levels and test state before, the result and mode passed, the expected state
// after, and the points added to a fresh learner whose score matches them exactly.
struct AnswerCase {
    const char* name;
    qint16 r1, r2, tested, errors; // before
    qint16 result, mode;
    qint16 r1After, r2After, testedAfter, errorsAfter;
    qint32 points;
    // Lets gtest name a failing case instead of dumping its bytes.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class SetStatusTable : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SetStatusTable, MovesLevelsTestStateAndPoints) {
    TempInstall install;
    ModuleDB2::SetFreshCurrUser();
    // A mode of -1 falls back to this value; in MinusOneUsesCurrentMode it lands on the spelling
    // level and earns the same 40 points as an explicit mode 4.
    ModuleDB2::CurrTestMode = 5;
    int refreshes = 0;
    // Counting refreshes lets each case check that one SetStatus call asks for exactly one
    // game-bar refresh.
    ModuleDB2::GameBarRefresher = [&refreshes] { ++refreshes; };
    const AnswerCase& c = GetParam();
    CWord w = MakeWord("ice-cream", c.r1, c.r2);
    w.myTestedStatus = c.tested;
    w.myTestedError = c.errors;

    w.SetStatus(c.result, c.mode);

    EXPECT_EQ(w.iTestResult1, c.r1After);
    EXPECT_EQ(w.iTestResult2, c.r2After);
    EXPECT_EQ(w.myTestedStatus, c.testedAfter);
    EXPECT_EQ(w.myTestedError, c.errorsAfter);
    EXPECT_EQ(ModuleDB2::CurrUser->myScore, c.points);
    EXPECT_EQ(refreshes, 1);
}

// Traced rules: a right answer raises the level of its mode (modes 0, 1 and 3 act on iTestResult1,
// 4 and 5 on iTestResult2) up to 9 and sets myTestedStatus to 1. A wrong one sets a non-negative
// level to -2 or lowers a negative one by 2 (-6 to -8), clamps at -32768, sets myTestedStatus to
// -2 and counts an error. A right answer right after a wrong one only steps myTestedStatus from -2
// to -1 and pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, SetStatusTable,
    ::testing::Values(
        AnswerCase{"FirstRightRecognition", 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 10},
        AnswerCase{"RecognitionStopsAtNine", 9, 0, 0, 0, 1, 0, 9, 0, 1, 0, 10},
        AnswerCase{"RightAfterWrongCreditsNothing", 3, 0, -2, 1, 1, 2, 3, 0, -1, 1, 0},
        AnswerCase{"SpellingPointsByKeyLength", 0, 0, 0, 0, 1, 4, 0, 1, 1, 0, 40},
        AnswerCase{"WrongResetsPositiveSpelling", 0, 4, 0, 0, 0, 5, 0, -2, -2, 1, 0},
        AnswerCase{"SecondWrongSpelling", 0, -2, -2, 1, 0, 5, 0, -4, -2, 2, 0},
        AnswerCase{"WrongRecognitionNegative", -6, 3, 1, 0, 2, 3, -8, 3, -2, 1, 0},
        AnswerCase{"MinusOneUsesCurrentMode", 0, 0, 0, 0, 1, -1, 0, 1, 1, 0, 40},
        AnswerCase{"LevelClampsAtBottom", -32767, 0, 0, 0, 0, 0, -32768, 0, -2, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The pairs straddle the label boundaries: iTestResult1 of -6 against -5 and 6 against 7, and,
// once iTestResult1 is 7, iTestResult2 of 4 against 5; only 0,0 gets the first label.
TEST(CWord, StatusLabels) {
    const struct {
        qint16 r1, r2;
        const char* label;
    } cases[] = {
        {0, 0, "尚未学习"}, {0, 3, "正在练习"}, {1, 0, "正在练习"}, {-6, 0, "常出错"},
        {-5, 0, "正在练习"}, {6, 9, "正在练习"}, {7, -2, "已认识"}, {7, 4, "已认识"},
        {7, 5, "会拼写"},    {9, 9, "会拼写"},
    };
    for (const auto& c : cases) {
        CWord w = MakeWord("apple", c.r1, c.r2);
        EXPECT_EQ(w.GetStatusString(), U(c.label)) << c.r1 << "," << c.r2;
    }
}

TEST(CWord, TenRightAnswersAndRightAfterWrong) {
    TempInstall install;
    ModuleDB2::SetFreshCurrUser();
    CWord w = MakeWord("apple");
    // Ten right answers cap the level at 9 yet still pay 10 points each, 100 in all.
    for (int i = 0; i < 10; ++i)
        w.SetStatus(1, 0);
    EXPECT_EQ(w.iTestResult1, 9);
    EXPECT_EQ(ModuleDB2::CurrUser->myScore, 100);

    CWord v = MakeWord("pear");
    // One wrong answer puts the level at -2 and the status at -2; the next three rights step the
    // status to -1, 0 and 1 while the level stays at -2.
    v.SetStatus(0, 1);
    const qint16 expected[] = {-1, 0, 1};
    for (qint16 e : expected) {
        v.SetStatus(1, 1);
        EXPECT_EQ(v.myTestedStatus, e);
    }
    EXPECT_EQ(v.iTestResult1, -2);
}

TEST(CWord, SystemDictionaryLine) {
    CWord w;
    // Four fields split on ' # ': written form, key, meaning and pronunciation, which keeps its
    // slashes and inner spaces.
    SharedText line(U("ice-cream # ICECREAM # 冰淇淋 # / ˈaɪs kriːm /"));
    EXPECT_TRUE(w.ParseTextFromDictFile3(line.View(), line));
    EXPECT_EQ(w.UserEn, U("ice-cream"));
    EXPECT_EQ(w.English, U("ICECREAM"));
    EXPECT_EQ(w.Chinese, U("冰淇淋"));
    EXPECT_EQ(w.Sound, U("/ ˈaɪs kriːm /"));
    // DicWordToStr rebuilds exactly the line that was parsed.
    EXPECT_EQ(w.DicWordToStr(), U("ice-cream # ICECREAM # 冰淇淋 # / ˈaɪs kriːm /"));

    CWord bad;
    // Three fields, separators without spaces and five fields are all refused, and a refused line
    // leaves the word empty.
    for (const char* text : {"a # A # 一", "a#A#b#c", "a # A # b # c # d"}) {
        SharedText line(U(text));
        EXPECT_FALSE(bad.ParseTextFromDictFile3(line.View(), line)) << text;
    }
    EXPECT_TRUE(bad.UserEn.isEmpty());
}

TEST(CWord, UserDictionaryLineForms) {
    const struct {
        const char* line;
        bool ok;
        const char *userEn, *english, *chinese, *sound;
    } cases[] = {
        {"panda # 熊猫；大熊猫", true, "panda", "PANDA", "熊猫;大熊猫", "//"},
        {"New York # 纽约 # njuː ˈjɔːk", true, "New York", "NEWYORK", "纽约", "/ njuː ˈjɔːk /"},
        {"kiwi # 猕猴桃 #  ", true, "kiwi", "KIWI", "猕猴桃", "//"},
        {"ice-cream#whatever# 冰 淇淋 #/ ˈaɪs /", true, "ice-cream", "ICECREAM", "冰淇淋", "/ ˈaɪs /"},
        {"x1 # key # 解释 # ", true, "x1 ", "X1", "解释", "//"},
        {"b # 字母", false, "b", "", "", ""},
        {"no hash here", true, "", "", "", ""},
        {"a#b#c#d#e", true, "", "", "", ""},
    };
    // Traced forms: the key drops spaces and hyphens and is upper-cased, and full-width semicolons
    // and spaces in the meaning are normalised. A missing pronunciation becomes '//' and a bare
    // one is wrapped in '/ ... /'. With four fields the second is ignored and the first is kept as
    // written, trailing space included ('x1 '). A one-letter word is refused after UserEn is set,
    // while lines with no separator or five fields return true and set nothing.
    for (const auto& c : cases) {
        CWord w;
        EXPECT_EQ(w.ParseTextFromDictFile(U(c.line)), c.ok) << c.line;
        EXPECT_EQ(w.UserEn, U(c.userEn)) << c.line;
        EXPECT_EQ(w.English, U(c.english)) << c.line;
        EXPECT_EQ(w.Chinese, U(c.chinese)) << c.line;
        EXPECT_EQ(w.Sound, U(c.sound)) << c.line;
    }
}

TEST(CWord, StatusStrings) {
    CWord w = MakeWord("apple", 3, -2);
    // Only a word with a non-zero level is written, as KEY#level1#level2.
    EXPECT_EQ(w.StatusToStr(), U("APPLE#3#-2"));
    EXPECT_EQ(MakeWord("apple").StatusToStr(), QString());

    const struct {
        const char* line;
        bool ok;
        qint16 r1, r2;
    } cases[] = {
        {"APPLE#5#6", true, 5, 6},   {" apple #-4#x", true, -4, 0}, {"APPLE#1", false, 3, -2},
        {"PEAR#1#1", false, 3, -2},  {"APPLE#1#2#3", false, 3, -2}, {"A#", false, 3, -2},
        {"APPLE#99999#2", true, 32767, 2},
    };
    // StatusFromStr matches the trimmed key in any case, reads a non-number as 0 and clamps 99999
    // to 32767; a wrong key or field count returns false and leaves both levels as they were.
    for (const auto& c : cases) {
        CWord v = MakeWord("apple", 3, -2);
        EXPECT_EQ(v.StatusFromStr(U(c.line)), c.ok) << c.line;
        EXPECT_EQ(v.iTestResult1, c.r1) << c.line;
        EXPECT_EQ(v.iTestResult2, c.r2) << c.line;
    }
}

TEST(CWord, InitAndCopy) {
    CWord src = MakeWord("apple", 4, 5);
    src.Chinese = U("苹果");
    src.myTestedStatus = 3;
    CWord copy;
    copy.myTestedStatus = 7;
    // CopyWord takes text and levels but not myTestedStatus, which stays 7.
    copy.CopyWord(src);
    EXPECT_EQ(copy.UserEn, src.UserEn);
    EXPECT_EQ(copy.Chinese, src.Chinese);
    EXPECT_EQ(copy.iTestResult2, 5);
    EXPECT_EQ(copy.myTestedStatus, 7);
    copy.bRandRead = true;
    // InitMe clears text and levels but keeps myTestedStatus and bRandRead; only InitStatus resets
    // the test state.
    copy.InitMe();
    EXPECT_TRUE(copy.UserEn.isEmpty());
    EXPECT_EQ(copy.iTestResult1, 0);
    EXPECT_EQ(copy.myTestedStatus, 7);
    EXPECT_TRUE(copy.bRandRead);
    copy.InitStatus();
    EXPECT_EQ(copy.myTestedStatus, 0);
}

} // namespace
