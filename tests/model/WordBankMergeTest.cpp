#include "core/ModuleCrpt.h"
#include "model/CWordBank.h"
#include "model/WordBankMerge.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"

#include <gtest/gtest.h>

namespace {

const char* const Zeros = "000000000000000000000000000";

// A course block: name, ID and content lines.
QString Course(const char* name, int id, const QString& content) {
    return QStringLiteral("{SERIES}\n%1\n\n%2\n\n").arg(U(name)).arg(id) + content + U("\n{END_SERIES}\n");
}

QString Unit(const char* name, const char* slot1, const char* words) {
    return QStringLiteral("{UNIT}\n%1\n%2\n%3\n%2\n%4\n").arg(U(name), U(Zeros), U(slot1), U(words)).trimmed();
}

void Load(CWordBank& bank, const QString& courses) {
    const QString text = U("{WORDBANK}\n12.0\n3\n") + courses + U("{END}");
    EXPECT_TRUE(bank.LoadSeriesLines(text.split(QLatin1Char('\n')), QString()).IsClean()) << text.toStdString();
}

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

    ASSERT_TRUE(WordBankMerge::TakeStandardCourses(own, incoming));
    const QString merged = Content(own, 1001);
    EXPECT_TRUE(merged.contains(U("Fruit\n") + U(Zeros) + U("\n010020030040050060070000000\n") + U(Zeros) +
                                U("\napple # 苹果\npear # 梨\nlemon # 柠檬")))
        << "the new word list with the learner's scores:\n" << merged.toStdString();
    EXPECT_TRUE(merged.contains(U("{UNIT}\nNumbers")));
    EXPECT_FALSE(merged.contains(U("Gone"))) << "a unit the vendor removed goes";
    EXPECT_TRUE(merged.contains(U("<自定义>Mine\n") + U(Zeros) + U("\n005000000000000000000000000")));
    EXPECT_TRUE(merged.contains(U("{BOOK}\n<自定义>Extra")));
    EXPECT_EQ(own.SeriesName(0), U("小学英语（新版）"));
    EXPECT_TRUE(Content(own, 1002).contains(U("七年级")));
    EXPECT_TRUE(Content(own, 2003).contains(U("zoo # 动物园"))) << "a custom course is never taken";
    EXPECT_FALSE(Content(own, 2003).contains(U("fish")));

    EXPECT_FALSE(WordBankMerge::TakeStandardCourses(own, incoming)) << "taking the same again changes nothing";
}

} // namespace
