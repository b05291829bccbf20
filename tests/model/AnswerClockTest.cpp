/*
 * Replays one word's answers into a temporary install twice: once with the stamps a wrong clock
 * wrote, and once with each answer at noon of its true day. It then compares the review schedule
 * and learning curve built from each replay. The parameter table covers stamps years ahead, years
 * behind and earlier than the answer before them. A last test checks where the study day begins,
 * in several machine zones.
 */
#include "model/AnswerClock.h"
#include "model/AnswerHistory.h"
#include "model/LearningCurve.h"
#include "model/ReviewSchedule.h"
#include "model/StudyDay.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"
#include "support/ZoneOfTheMachine.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Local noon of the given day, counted from a fixed start; every true stamp is one of these.
qint64 Noon(int day) {
    return QDateTime(QDate(2026, 1, 1).addDays(day), QTime(12, 0)).toSecsSinceEpoch();
}

const qint64 Year2030 = QDateTime(QDate(2030, 1, 1), QTime(9, 0)).toSecsSinceEpoch();
const qint64 Year2000 = QDateTime(QDate(2000, 1, 1), QTime(9, 0)).toSecsSinceEpoch();

struct Stamped {
    int trueDay;
    qint64 stamp; // 0: the true noon
    bool right;
};

struct ClockCase {
    const char* name;
    std::vector<Stamped> answers; // in the order they were given
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

// The word's schedule and curve from a history written with these stamps.
struct Outcome {
    qint64 due;
    LearningCurve curve;
};

// Each replay gets its own TempInstall, so the stamped and true histories never share a file. With
// trueDates set, every stamp is replaced by its true noon.
Outcome Replay(const std::vector<Stamped>& answers, bool trueDates, qint64 now) {
    TempInstall install;
    for (const Stamped& a : answers)
        AnswerHistory::Append(1, U("APPLE"), 0, a.right, trueDates || a.stamp == 0 ? Noon(a.trueDay) : a.stamp);
    AnswerHistory history;
    history.Load(1);
    ReviewSchedule schedule;
    schedule.Build(history, now);
    Outcome outcome{schedule.NextDueAfter(0), {}};
    outcome.curve.Build(history, now);
    return outcome;
}

class WrongClock : public ::testing::TestWithParam<ClockCase> {};

INSTANTIATE_TEST_SUITE_P(
    Table, WrongClock,
    ::testing::Values(ClockCase{"AStampInTheFuture", {{0, 0, true}, {4, Year2030, true}, {8, 0, true}, {20, 0, true}}},
                      ClockCase{"AFutureStampFirst", {{0, Year2030, true}, {3, 0, true}, {20, 0, false}}},
                      ClockCase{"ASessionIn2000", {{0, 0, true}, {3, Year2000, true}, {3, Year2000 + 60, true}, {5, 0, true}}},
                      ClockCase{"StartedIn2000", {{0, Year2000, true}, {1, Year2000 + 86400, true}, {20, 0, true}}},
                      ClockCase{"EarlierThanTheAnswerBefore", {{0, 0, true}, {5, 0, true}, {6, Noon(1), false}, {9, 0, true}}}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// Against the same answers on their true dates: no later due day, every answer counted, the
// charts on real days up to today.
TEST_P(WrongClock, NeverLengthensAnIntervalNorLosesAnAnswer) {
    const std::vector<Stamped>& answers = GetParam().answers;
    const qint64 now = Noon(25);
    const Outcome stamped = Replay(answers, false, now);
    const Outcome truth = Replay(answers, true, now);
    // A positive true due day keeps the comparisons below from passing on a zero.
    ASSERT_GT(truth.due, 0);
    EXPECT_LE(stamped.due, truth.due);
    EXPECT_GT(stamped.due, ReviewSchedule::DayOf(Noon(answers.back().trueDay))) << "the last real answer counts";
    const QList<int>& perDay = stamped.curve.AnsweredPerDay();
    // The per-day counts must add up to the number of answers, so no stamp, however far off, drops
    // an answer.
    EXPECT_EQ(std::accumulate(perDay.begin(), perDay.end(), 0), static_cast<int>(answers.size()));
    // The last index of perDay is today: with FirstDay d and 30 entries the range ends on d + 29.
    EXPECT_EQ(stamped.curve.FirstDay() + perDay.size() - 1, ReviewSchedule::DayOf(now)) << "the range ends today";
    // Stamps from before AnswerClock::HistoryBegan, such as Year2000, must not pull the charts'
    // first day back.
    EXPECT_GE(stamped.curve.FirstDay(), ReviewSchedule::DayOf(AnswerClock::HistoryBegan));
    EXPECT_EQ(stamped.curve.KnownPerDay().size(), perDay.size());
}

// The day begins at 04:00 on the machine's clock, in whatever zone the machine has right now.
TEST(StudyDay, BeginsAtFourInTheMorningInTheMachinesZone) {
    // The test day's number counted from the epoch day, the form that StudyDay::Of returns.
    const qint64 march10 = QDate(1970, 1, 1).daysTo(QDate(2026, 3, 10));
    for (const char* zone : {"Asia/Shanghai", "America/New_York", "UTC"}) {
        ZoneOfTheMachine machine(zone);
        const QTimeZone there(zone);
        const auto at = [&there](int h, int m) {
            return QDateTime(QDate(2026, 3, 10), QTime(h, m), there).toSecsSinceEpoch();
        };
        StudyDay day;
        // One minute before 04:00 local time still belongs to the previous day; 04:00 starts the
        // new one.
        EXPECT_EQ(day.Of(at(3, 59)), march10 - 1) << zone;
        EXPECT_EQ(day.Of(at(4, 0)), march10) << zone;
        EXPECT_EQ(day.Of(at(0, 30)), march10 - 1) << zone << ": half past midnight is still the evening before";
        EXPECT_EQ(day.Of(at(23, 59)), march10) << zone;
        // ReviewSchedule::DayOf agrees with StudyDay at the boundary.
        EXPECT_EQ(ReviewSchedule::DayOf(at(4, 0)), march10) << zone;
    }
}

} // namespace
