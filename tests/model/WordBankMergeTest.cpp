/*
 * Checks how WordBankMerge::TakeStandardCourses folds a vendor's word bank into the learner's, and
 * how LostScores reports scored units that vanish. Each test builds banks from text with Course
 * and Unit, loads them through Load, merges, then reads a course back through Content and searches
 * its text for exact runs of lines. The table-driven suite applies one or more updates in turn to
 * the same bank. It checks that the scored unit's status lines end up in exactly one expected
 * place, and that LostScores against an untouched copy returns nothing.
 */
#include "core/ModuleCrpt.h"
#include "model/CWordBank.h"
#include "model/WordBankMerge.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"

#include <gtest/gtest.h>

namespace {

// A 27-character status line of zeros, which these tests treat as an unscored slot.
const char* const Zeros = "000000000000000000000000000";

// A course block: name, ID and content lines.
QString Course(const char* name, int id, const QString& content) {
    // Lays out the name line, an empty line, the ID and another empty line before the content;
    // e.g. Course("A", 7, X) gives "{SERIES}\nA\n\n7\n\n" + X + "\n{END_SERIES}\n".
    return QStringLiteral("{SERIES}\n%1\n\n%2\n\n").arg(U(name)).arg(id) + content + U("\n{END_SERIES}\n");
}

// A unit block: its name, then three status lines, then the word lines. Because %2 is used twice,
// the outer two status lines are always Zeros and only the middle one is slot1. trimmed drops the
// final newline, so callers join units with an explicit "\n".
QString Unit(const char* name, const char* slot1, const char* words) {
    return QStringLiteral("{UNIT}\n%1\n%2\n%3\n%2\n%4\n").arg(U(name), U(Zeros), U(slot1), U(words)).trimmed();
}

// Wraps the courses in the word bank header and the {END} trailer and loads them line by line; a
// load that is not clean fails the test and prints the whole text.
void Load(CWordBank& bank, const QString& courses) {
    const QString text = U("{WORDBANK}\n12.0\n3\n") + courses + U("{END}");
    EXPECT_TRUE(bank.LoadSeriesLines(text.split(QLatin1Char('\n')), QString()).IsClean()) << text.toStdString();
}

// Returns an empty string when no course has the ID, so a missing course fails the contains checks
// instead of dereferencing a null course.
QString Content(CWordBank& bank, qint16 id) {
    CSeries* course = nullptr;
    return bank.GetSeriesByID(id, course) ? course->ContentText() : QString();
}

TEST(WordBankMerge, StandardCoursesComeInAndWhatTheLearnerMadeStays) {
    TempInstall install;
    // The learner: scores in Fruit, a custom unit in a standard textbook, a custom textbook in a
    // standard course, a custom course.
    CWordBank own;
    Load(own,
        Course("小学英语", 1001,
               U("{BOOK}\n第一册\n") + Unit("Fruit", "010020030040050060070000000", "apple # 苹果\npear # 梨") + U("\n") +
                   Unit("Gone", "900000000000000000000000000", "cat # 猫") + U("\n") +
                   Unit("<自定义>Mine", "005000000000000000000000000", "dog # 狗") +
                   U("\n{BOOK}\n<自定义>Extra\n") + Unit("Extra", Zeros, "red # 红色")) +
        Course("<自定义>我的教程", 2003, U("{BOOK}\nB\n") + Unit("U", "300000000000000000000000000", "zoo # 动物园")));
    // The update: Fruit with one more word, "Gone" removed, a new unit and a new course.
    CWordBank incoming;
    Load(incoming,
        Course("小学英语（新版）", 1001,
               U("{BOOK}\n第一册\n") + Unit("Fruit", Zeros, "apple # 苹果\npear # 梨\nlemon # 柠檬") + U("\n") +
                   Unit("Numbers", Zeros, "one # 一")) +
        Course("初中英语", 1002, U("{BOOK}\n七年级\n") + Unit("Colours", Zeros, "blue # 蓝色")) +
        Course("<自定义>别人的教程", 2003, U("{BOOK}\nX\n") + Unit("X", Zeros, "fish # 鱼")));

    // The merge returns true when it changed the learner's bank; the last line of this test
    // expects false for an update already taken.
    ASSERT_TRUE(WordBankMerge::TakeStandardCourses(own, incoming));
    const QString merged = Content(own, 1001);
    // The unit keeps its name and takes the incoming word list, with lemon added, while its middle
    // status line keeps the learner's scores.
    EXPECT_TRUE(merged.contains(U("Fruit\n") + U(Zeros) + U("\n010020030040050060070000000\n") + U(Zeros) +
                                U("\napple # 苹果\npear # 梨\nlemon # 柠檬")))
        << "the new word list with the learner's scores:\n" << merged.toStdString();
    EXPECT_TRUE(merged.contains(U("{UNIT}\nNumbers")));
    EXPECT_FALSE(merged.contains(U("{UNIT}\nGone"))) << "a unit the vendor removed goes from its textbook";
    // A removed unit with scores moves to a textbook with the <自定义> prefix, renamed to its old
    // textbook and unit names joined by a space, here "第一册 Gone".
    EXPECT_TRUE(merged.contains(U("{BOOK}\n<自定义>更新移走的单元\n{UNIT}\n第一册 Gone\n") + U(Zeros) +
                                U("\n900000000000000000000000000\n") + U(Zeros) + U("\ncat # 猫")))
        << "but its scores stay where the records find them";
    EXPECT_TRUE(merged.contains(U("<自定义>Mine\n") + U(Zeros) + U("\n005000000000000000000000000")));
    EXPECT_TRUE(merged.contains(U("{BOOK}\n<自定义>Extra")));
    // The course name comes from the incoming bank even though only the ID matched.
    EXPECT_EQ(own.SeriesName(0), U("小学英语（新版）"));
    EXPECT_TRUE(Content(own, 1002).contains(U("七年级")));
    EXPECT_TRUE(Content(own, 2003).contains(U("zoo # 动物园"))) << "a custom course is never taken";
    EXPECT_FALSE(Content(own, 2003).contains(U("fish")));

    EXPECT_FALSE(WordBankMerge::TakeStandardCourses(own, incoming)) << "taking the same again changes nothing";
}

const char* const Scored = "050060000000000000000000000";

struct ScoreCase {
    const char* name;
    std::vector<const char*> updates; // the content of course 1001 in each update, in turn
    const char* scoredUnit;           // where the scored unit's block is found afterwards
};

// Lets gtest print a case by its name in failure messages instead of the struct's raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class ScoresFollowUnits : public ::testing::TestWithParam<ScoreCase> {};

// The learner has scores in 第一册/Fruit; the updates change the course around it.
TEST_P(ScoresFollowUnits, NoScoreLineIsLost) {
    TempInstall install;
    CWordBank own;
    const QString fruit = Unit("Fruit", Scored, "apple # 苹果\npear # 梨");
    Load(own, Course("小学英语", 1001, U("{BOOK}\n第一册\n") + fruit + U("\n") + Unit("Pets", Zeros, "cat # 猫")));
    CWordBank before;
    // A separate copy of the learner's course as it was before any update, for LostScores to
    // compare against at the end.
    Load(before, Course("小学英语", 1001, Content(own, 1001)));
    for (const char* update : GetParam().updates) {
        CWordBank incoming;
        // An empty line in the table stands for a unit's three unscored status lines.
        const QString zeros = U(Zeros) + U("\n") + U(Zeros) + U("\n") + U(Zeros);
        // Expands each empty line of the table entry into the three Zeros status lines. Course
        // adds the header's own empty lines afterwards, so the replace does not touch them.
        Load(incoming, Course("小学英语", 1001, U(update).replace(U("\n\n"), U("\n") + zeros + U("\n"))));
        // The result is ignored: an update may or may not change the bank, and only the final
        // state is checked.
        WordBankMerge::TakeStandardCourses(own, incoming);
    }
    const QString merged = Content(own, 1001);
    EXPECT_TRUE(merged.contains(U(GetParam().scoredUnit) + U("\n") + U(Zeros) + U("\n") + U(Scored) + U("\n") +
                                U(Zeros) + U("\n")))
        << merged.toStdString();
    // Counting the exact score line catches a merge that puts the scores in a new place but also
    // leaves them in the removed-units textbook.
    EXPECT_EQ(merged.count(U(Scored)), 1) << "the scores are in one place";
    EXPECT_TRUE(WordBankMerge::LostScores(before, own).isEmpty());
}

// RemovedThenBack takes two updates. Fruit is moved out and then returns, so its scores must be
// back under 第一册 and gone from the removed-units textbook. The lambda names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoresFollowUnits,
    ::testing::Values(
        ScoreCase{"UnitRemoved", {"{BOOK}\n第一册\n{UNIT}\nPets\n\ncat # 猫"}, "{BOOK}\n<自定义>更新移走的单元\n{UNIT}\n第一册 Fruit"},
        ScoreCase{"TextbookRenamed",
                  {"{BOOK}\n第一册（新版）\n{UNIT}\nFruit\n\napple # 苹果\npear # 梨\n{UNIT}\nPets\n\ncat # 猫"},
                  "{BOOK}\n第一册（新版）\n{UNIT}\nFruit"},
        ScoreCase{"UnitRenamedWordsReordered",
                  {"{BOOK}\n第一册\n{UNIT}\nFruits\n\npear # 梨子\napple # 苹果\n{UNIT}\nPets\n\ncat # 猫"},
                  "{BOOK}\n第一册\n{UNIT}\nFruits"},
        ScoreCase{"RemovedThenBack",
                  {"{BOOK}\n第一册\n{UNIT}\nPets\n\ncat # 猫",
                   "{BOOK}\n第一册\n{UNIT}\nFruit\n\napple # 苹果\npear # 梨\n{UNIT}\nPets\n\ncat # 猫"},
                  "{BOOK}\n第一册\n{UNIT}\nFruit"}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// LostScores lists course/textbook/unit paths of the scored units in the first bank that the
// second bank lacks.
TEST(WordBankMerge, LostScoresNamesAScoredUnitTheOtherBankLacks) {
    TempInstall install;
    CWordBank before;
    Load(before, Course("小学英语", 1001, U("{BOOK}\n第一册\n") + Unit("Fruit", Scored, "apple # 苹果") + U("\n") +
                                           Unit("Pets", Zeros, "cat # 猫")));
    CWordBank after;
    Load(after, Course("小学英语", 1001, U("{BOOK}\n第一册\n") + Unit("Pets", Zeros, "cat # 猫")));
    EXPECT_EQ(WordBankMerge::LostScores(before, after), QStringList{U("小学英语/第一册/Fruit")});
    EXPECT_TRUE(WordBankMerge::LostScores(after, before).isEmpty()) << "an unscored unit is no loss";
}

} // namespace
