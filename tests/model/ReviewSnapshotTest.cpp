/*
 * Tests keeping a review schedule's replayed state in a file. ReviewSnapshot::Build replays a
 * history into a schedule and writes its state to the file at PathOf(1). Restore loads that state
 * back into a schedule only when it still fits the history, the clock and the time zone. Each test
 * compares a schedule from Build or Restore with a whole replay by ReviewSchedule::Build, through
 * 90 days of due counts and one day's review list.
 */
#include "model/AnswerHistory.h"
#include "model/ReviewSchedule.h"
#include "model/ReviewSnapshot.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"
#include "support/ZoneOfTheMachine.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Noon of a day counted from 1 March 2026, in seconds since 1970.
qint64 Noon(int day) {
    return QDateTime(QDate(2026, 3, 1).addDays(day), QTime(12, 0)).toSecsSinceEpoch();
}

// Forty days of answers on 30 words, some wrong, from day `from` on.
QByteArray Answers(int from, int days) {
    // Each day gives 12 answers, a second apart from noon, to word (day * 7 + k * 5) % 30, wrong
    // when day + k is a multiple of 4. Day 0 starts with a wrong WORD0, then a right WORD5.
    QByteArray lines;
    for (int day = from; day < from + days; ++day) {
        for (int k = 0; k < 12; ++k) {
            const int word = (day * 7 + k * 5) % 30;
            lines += QByteArray::number(Noon(day) + k) + " WORD" + QByteArray::number(word) + " 0 " +
                     ((day + k) % 4 ? '1' : '0') + '\n';
        }
    }
    return lines;
}

// What a parent and the tile see of a schedule.
struct Seen {
    QList<int> duePerDay;
    QStringList review;
    bool operator==(const Seen& other) const { return duePerDay == other.duePerDay && review == other.review; }
};

Seen SeenOn(const ReviewSchedule& schedule, qint64 day) {
    return {schedule.DuePerDay(day, 90), schedule.ReviewOn(day, 4, 20)};
}

class ReviewSnapshotTest : public ::testing::Test {
protected:
    // Every test starts from 40 days of answers for learner 1, days 0-39, under the zone the
    // fixture sets.
    ReviewSnapshotTest() { install.WriteBytes(U("usrdat/History-1.txt"), Answers(0, 40)); }
    AnswerHistory Loaded() const {
        AnswerHistory history;
        history.Load(1);
        return history;
    }
    TempInstall install;
    ZoneOfTheMachine zone{"Asia/Shanghai"};
    const QString path = ReviewSnapshot::PathOf(1);
    // Noon five days after the last answer's day.
    const qint64 now = Noon(45);
};

// Kept, then more answers: the schedule is the one the whole history replayed gives.
TEST_F(ReviewSnapshotTest, ResumesWhereTheKeptStateEndsAndAgreesWithAWholeReplay) {
    ReviewSchedule first;
    // The state is kept at noon on day 40, after every answer in the history.
    ReviewSnapshot::Build(first, Loaded(), Noon(40), path);
    ASSERT_TRUE(QFile::exists(path));

    // Four more days of answers, days 41-44, follow the kept ones.
    install.WriteBytes(U("usrdat/History-1.txt"), Answers(0, 40) + Answers(41, 4));
    const AnswerHistory grown = Loaded();
    ReviewSchedule resumed;
    ASSERT_TRUE(ReviewSnapshot::Restore(resumed, grown, now, path)) << "the first answers are the kept ones";
    // Build on the restored schedule goes on with the added answers and writes the file again.
    ReviewSnapshot::Build(resumed, grown, now, path);
    ReviewSchedule whole;
    whole.Build(grown, now);
    const qint64 today = ReviewSchedule::DayOf(now);
    EXPECT_EQ(SeenOn(resumed, today), SeenOn(whole, today));

    ReviewSchedule again;
    ASSERT_TRUE(ReviewSnapshot::Restore(again, grown, now, path)) << "kept again with the new answers";
    EXPECT_EQ(SeenOn(again, today), SeenOn(whole, today));
}

// A file that does not fit is never taken: the whole history is replayed and the file made again.
TEST_F(ReviewSnapshotTest, AStateThatDoesNotFitIsReplayedAgain) {
    struct Case {
        const char* why;
        std::function<void(TempInstall&, const QString&)> change;
        qint64 now;
        const char* zone;
    };
    const auto damage = [](std::function<void(QByteArray&)> how) {
        return [how](TempInstall& install, const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray bytes = file.readAll();
            file.close();
            how(bytes);
            // The damaged bytes are written to usrdat/Review-1.idx, which the test takes to be the
            // file at path.
            install.WriteBytes(U("usrdat/Review-1.idx"), bytes);
        };
    };
    const auto history = [](const QByteArray& text) {
        return [text](TempInstall& install, const QString&) { install.WriteBytes(U("usrdat/History-1.txt"), text); };
    };
    // Every right answer on WORD0 turns wrong, so a kept answer changes while the number of
    // answers does not.
    QByteArray otherFirst = Answers(0, 40);
    otherFirst.replace("WORD0 0 1", "WORD0 0 0");
    const qint64 later = Noon(45);
    const Case cases[] = {
        {"one byte changed", damage([](QByteArray& b) { b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 4); }),
         later, "Asia/Shanghai"},
        {"cut short", damage([](QByteArray& b) { b.chop(1); }), later, "Asia/Shanghai"},
        {"empty", damage([](QByteArray& b) { b.clear(); }), later, "Asia/Shanghai"},
        {"an answer of the kept ones changed", history(otherFirst), later, "Asia/Shanghai"},
        {"fewer answers than were kept", history(Answers(0, 20)), later, "Asia/Shanghai"},
        {"another learner's answers", history(Answers(3, 40)), later, "Asia/Shanghai"},
        {"another zone", [](TempInstall&, const QString&) {}, later, "America/New_York"},
        {"a clock before the kept answers", [](TempInstall&, const QString&) {}, Noon(30), "Asia/Shanghai"},
    };
    // Each case first rebuilds the history and a kept state under the fixture's zone, then changes
    // one thing and loads under the case's zone.
    for (const Case& c : cases) {
        install.WriteBytes(U("usrdat/History-1.txt"), Answers(0, 40));
        ReviewSchedule kept;
        ReviewSnapshot::Build(kept, Loaded(), Noon(40), path);
        c.change(install, path);
        ZoneOfTheMachine machine(c.zone);
        const AnswerHistory now = Loaded();
        ReviewSchedule restored;
        // Restore must refuse, and Build then replays everything, matching a whole replay.
        EXPECT_FALSE(ReviewSnapshot::Restore(restored, now, c.now, path)) << c.why;

        ReviewSchedule built, whole;
        ReviewSnapshot::Build(built, now, c.now, path);
        whole.Build(now, c.now);
        const qint64 today = ReviewSchedule::DayOf(c.now);
        EXPECT_EQ(SeenOn(built, today), SeenOn(whole, today)) << c.why;
    }
}

// An answer stamped ahead of the clock was moved; a later clock may believe it, so no state that
// replayed it is kept.
TEST_F(ReviewSnapshotTest, NothingIsKeptWhileAnAnswerLiesAheadOfTheClock) {
    // An answer at noon on day 400, far past now, which is day 45.
    install.WriteBytes(U("usrdat/History-1.txt"), Answers(0, 40) + QByteArray::number(Noon(400)) + " WORD3 0 1\n");
    ReviewSchedule schedule;
    ReviewSnapshot::Build(schedule, Loaded(), now, path);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
