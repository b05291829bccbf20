/*
 * Checks LearningCurve's per-day counts built from a learner's answer history, and the
 * FormLearningCurve window that charts them. Answers for learner 1 are appended at noon on days
 * counted from a fixed start, loaded into AnswerHistory and built up to a given moment, so the day
 * counts are reproducible. Window tests look into the three charts' series and axes, save a
 * picture through a scripted file dialog, and open the window from FormRecord.
 */
#include "core/DataPaths.h"
#include "model/AnswerHistory.h"
#include "model/LearningCurve.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "model/ReviewSchedule.h"
#include "records/FormLearningCurve.h"
#include "records/FormRecord.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Seconds since the epoch for local noon on the given day after a fixed start; staying far from
// midnight keeps each stamp on its own day.
qint64 Noon(int day) {
    return QDateTime(QDate(2026, 3, 1).addDays(day), QTime(12, 0)).toSecsSinceEpoch();
}

// Three days of a learner's answers: APPLE known on day 0, PEAR on day 2; a spelling answer
// counts as answered but moves no recognition level.
void WriteHistory() {
    AnswerHistory::Append(1, U("APPLE"), 0, true, Noon(0));
    AnswerHistory::Append(1, U("PEAR"), 1, false, Noon(0));
    AnswerHistory::Append(1, U("PEAR"), 6, true, Noon(2));
    AnswerHistory::Append(1, U("PEAR"), 1, true, Noon(2));
    AnswerHistory::Append(1, U("PEAR"), 3, true, Noon(2));
    AnswerHistory::Append(1, U("PEAR"), 3, true, Noon(2));
}

TEST(LearningCurve, CountsAnswersAndKnownWordsPerDay) {
    // Built on day 4, the lists run from the first answered day through today, five entries; known
    // words carry over into days without answers, APPLE from day 0 and PEAR joining on day 2.
    TempInstall install;
    WriteHistory();
    AnswerHistory history;
    history.Load(1);
    LearningCurve curve;
    curve.Build(history, Noon(4));
    EXPECT_EQ(curve.FirstDay(), ReviewSchedule::DayOf(Noon(0)));
    EXPECT_EQ(curve.AnsweredPerDay(), (QList<int>{2, 0, 4, 0, 0})) << "up to today, days without answers too";
    EXPECT_EQ(curve.KnownPerDay(), (QList<int>{1, 1, 2, 2, 2})) << "PEAR: −2, then −1, 0, 1";
}

// Lines stamped earlier than the file's first one (a clock put back): counted on real days,
// never before the first (run under the address sanitizer by scripts/test-asan).
TEST(LearningCurve, CountsLinesStampedBeforeTheFirstOne) {
    // FirstDay is the day of the file's first line (day 5), not that of the earliest stamp (day
    // 1); built on day 7 the lists cover days 5 to 7, and KnownPerDay must match AnsweredPerDay in
    // length.
    TempInstall install;
    AnswerHistory::Append(1, U("APPLE"), 0, true, Noon(5));
    AnswerHistory::Append(1, U("LEMON"), 0, true, Noon(5));
    AnswerHistory::Append(1, U("PEAR"), 0, true, Noon(1));
    AnswerHistory::Append(1, U("PEAR"), 0, false, Noon(2));
    AnswerHistory::Append(1, U("KIWI"), 0, true, Noon(6));
    AnswerHistory history;
    history.Load(1);
    LearningCurve curve;
    curve.Build(history, Noon(7));
    EXPECT_EQ(curve.FirstDay(), ReviewSchedule::DayOf(Noon(5)));
    EXPECT_EQ(curve.AnsweredPerDay(), (QList<int>{3, 2, 0})) << "the right answer on the day before it, the wrong one after";
    EXPECT_EQ(curve.KnownPerDay().size(), 3);
}

TEST(LearningCurveWindow, ShowsTheLearnerTheDatesAndTheChartsAndSavesAPicture) {
    // Built on day 3, the window covers days 0 to 3: four bars in the first chart with today's at
    // zero, and seven in the third for the days ahead.
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    WriteHistory();
    AnswerHistory history;
    history.Load(1);
    FormLearningCurve window(U("Steven"), history, Noon(3));
    window.show();
    QTest::qWait(20);
    EXPECT_EQ(window.TitleLabel()->text(), U("Steven 的学习曲线（2026-03-01 至 2026-03-04）")) << "up to today";
    ASSERT_EQ(window.Charts().size(), 3);
    auto* answered = static_cast<QBarSeries*>(window.Charts().at(0)->chart()->series().first());
    const QBarSet* perDay = answered->barSets().first();
    EXPECT_EQ(perDay->count(), 4);
    EXPECT_EQ(perDay->at(2), 4);
    EXPECT_EQ(perDay->at(3), 0) << "today, without answers yet";
    auto* due = static_cast<QBarSeries*>(window.Charts().at(2)->chart()->series().first());
    EXPECT_EQ(due->barSets().first()->count(), 7) << "the next seven days";

    // The scripted dialog answers a name without extension; saving adds .png, writes only the
    // chart area, shorter than the window less the button, and names the saved path in a message
    // box.
    platform.fileAnswers.push_back(install.Path(U("curve")));
    const QString saved = install.Path(U("curve.png"));
    window.findChild<QPushButton*>()->click();
    const QImage picture(saved);
    ASSERT_FALSE(picture.isNull());
    EXPECT_LT(picture.height(), window.height() - window.findChild<QPushButton*>()->height()) << "the charts only";
    EXPECT_TRUE(platform.boxes.last().text.contains(saved));
}

// Days of another year than this one carry their year; this year's do not.
TEST(LearningCurveWindow, DatesOfAnotherYearShowTheYear) {
    TempInstall install;
    ScriptedPlatform::Install();
    // Taken from the current year so the new-year boundary falls inside the history whenever the
    // test runs: two days of last year, then two of this year.
    const int lastYear = QDate::currentDate().year() - 1;
    const auto noon = [lastYear](int day) {
        return QDateTime(QDate(lastYear, 12, 30).addDays(day), QTime(12, 0)).toSecsSinceEpoch();
    };
    AnswerHistory::Append(1, U("APPLE"), 0, true, noon(0));
    AnswerHistory::Append(1, U("PEAR"), 0, true, noon(3));
    AnswerHistory history;
    history.Load(1);
    FormLearningCurve window(U("Steven"), history, noon(3));
    auto* days = qobject_cast<QBarCategoryAxis*>(window.Charts().at(0)->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->categories(), (QStringList{QStringLiteral("%1/12/30").arg(lastYear), QStringLiteral("%1/12/31").arg(lastYear),
                                               U("1/1"), U("1/2")}));
    auto* known = qobject_cast<QDateTimeAxis*>(window.Charts().at(1)->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->format(), U("yyyy/M/d")) << "the curve starts last year";
}

TEST(LearningCurveWindow, OpensFromTheRecordsWindow) {
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    ASSERT_TRUE(install.LoadFixtureBank(1));
    WriteHistory();
    FormRecord records;
    QString shown;
    // Intercepts the window FormRecord opens, reads its title and returns 0 as the dialog result;
    // the title starts with the current user's name and the history's first day.
    platform.modalHandlers.push_back([&shown](QDialog& dialog) {
        shown = static_cast<FormLearningCurve&>(dialog).TitleLabel()->text();
        return 0;
    });
    records.CurveButton()->click();
    EXPECT_TRUE(shown.startsWith(ModuleDB2::CurrUser->userName + U(" 的学习曲线（2026-03-01"))) << shown.toStdString();
}

} // namespace
