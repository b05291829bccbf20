/*
 * Tests the answer history and the review schedule built from it. AnswerHistory::Append adds one
 * text line per answer to a learner's History file. Load reads the file back, counts damaged lines
 * and keeps a binary snapshot beside it, so a long history is read from the snapshot plus the
 * lines after it. ReviewSchedule::Build replays a loaded history up to a moment into per-word
 * memory states; due dates, daily due counts and each day's review list come from these, and
 * Extend continues a built schedule with appended answers. The last test makes a review unit in
 * the word bank from a list of words.
 */
#include "core/DataPaths.h"
#include "model/AnswerHistory.h"
#include "model/CSeries.h"
#include "model/CWordBank.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "model/ReviewSchedule.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Noon of a day counted from 1 January 2026, in seconds since 1970.
qint64 Noon(int day) {
    return QDateTime(QDate(2026, 1, 1).addDays(day), QTime(12, 0)).toSecsSinceEpoch();
}

TEST(AnswerHistory, AppendsWholeLinesAndReadsPastDamageAndACutLastLine) {
    TempInstall install;
    // Learner 1's history starts as one whole line for APPLE on day 0.
    ASSERT_TRUE(AnswerHistory::Append(1, U("APPLE"), 0, true, Noon(0)));
    // A power cut in the middle of the next line, then a damaged one, then the program goes on.
    QFile file(install.Path(U("usrdat/History-1.txt")));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // A line with no end, as a write cut off partway leaves it.
    file.write("1767268800 PE");
    file.close();
    // This Append is expected to end the cut line first, so the cut line becomes one damaged line
    // and PEAR gets a line of its own.
    ASSERT_TRUE(AnswerHistory::Append(1, U("PEAR"), 4, false, Noon(1)));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // A damaged line, a whole LEMON line and, last, a KIWI line with no line end.
    file.write("garbage line\n1767355200 LEMON 2 1\n1767355200 KIWI 1");
    file.close();

    AnswerHistory history;
    EXPECT_EQ(history.Load(1), 2) << "the cut line the next answer closed, and the garbage; the cut last line is no damage";
    ASSERT_EQ(history.Answers().size(), 3u) << "the cut line was closed before PEAR was written";
    // Keys lists words in the order they were first answered; KIWI, cut off at the end, is not
    // read as an answer.
    EXPECT_EQ(history.Keys(), (std::vector<QString>{U("APPLE"), U("PEAR"), U("LEMON")}));
    EXPECT_EQ(history.Answers()[1].mode, 4);
    EXPECT_FALSE(history.Answers()[1].right);
    EXPECT_EQ(history.Answers()[0].time, Noon(0));

    AnswerHistory none;
    EXPECT_EQ(none.Load(2), 0);
    EXPECT_TRUE(none.Answers().empty()) << "an installation without the file";
}

TEST(AnswerHistory, ALongHistoryLoadsFromItsSnapshotAndTheLinesAfterIt) {
    TempInstall install;
    QByteArray lines;
    // Gives 4000 answers, 100 a day over days 0-39, cycling through the 50 words WORD0-WORD49.
    for (int i = 0; i < 4000; ++i)
        lines += QByteArray::number(Noon(i / 100)) + " WORD" + QByteArray::number(i % 50) + " 0 1\n";
    install.WriteBytes(U("usrdat/History-1.txt"), lines);
    AnswerHistory first;
    first.Load(1);
    ASSERT_EQ(first.Answers().size(), 4000u);
    // The first load of a long history leaves a snapshot file beside the text.
    ASSERT_TRUE(QFile::exists(install.Path(U("usrdat/History-1.idx"))));

    ASSERT_TRUE(AnswerHistory::Append(1, U("APPLE"), 2, false, Noon(50)));
    AnswerHistory again;
    again.Load(1);
    ASSERT_EQ(again.Answers().size(), 4001u) << "the snapshot, then the line after it";
    EXPECT_EQ(again.Keys().back(), U("APPLE"));
    EXPECT_EQ(again.Answers().back().mode, 2);
    // An answer read through the snapshot names the same word as the one read from the text.
    EXPECT_EQ(again.Answers()[120].word, first.Answers()[120].word);

    // Another history in the file's place: the snapshot no longer fits and is not used.
    install.WriteBytes(U("usrdat/History-1.txt"), QByteArray::number(Noon(0)) + " PEAR 1 1\n");
    AnswerHistory other;
    other.Load(1);
    ASSERT_EQ(other.Answers().size(), 1u);
    EXPECT_EQ(other.Keys(), std::vector<QString>{U("PEAR")});
}

// The snapshot's answers as they lie at its end: eight bytes each (time, word, mode, right).
QByteArray DamageSnapshotAnswer(QByteArray snapshot, int answersKept, int answer, int byte, char value) {
    // The answers fill the last answersKept * 8 bytes of the file, so byte b of answer a lies
    // (answersKept - a) * 8 - b bytes before the end. With 4000 answers kept, byte 4 of answer 7
    // lies 3993 * 8 - 4 = 31940 bytes before it.
    snapshot[snapshot.size() - (answersKept - answer) * 8 + byte] = value;
    return snapshot;
}

struct SnapshotDamage {
    const char* name;
    std::function<QByteArray(const QByteArray&, int)> damage;
};

class DamagedSnapshot : public ::testing::TestWithParam<SnapshotDamage> {};

// Each entry damages one field. The two word cases set bytes 4 and 5 of an answer. NegativeMode
// sets the top bit of byte 6, the mode, and the next case puts 2 into byte 7, right.
// WordJustPastTheKeys puts 50 into the last answer, and the history has 50 keys. The other entries
// change a key, the key count or the answer count, or cut 5 bytes off the end.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSnapshot,
    ::testing::Values(
        SnapshotDamage{"WordPastTheKeys",
                       [](const QByteArray& s, int n) { return DamageSnapshotAnswer(DamageSnapshotAnswer(s, n, 7, 4, '\xff'), n, 7, 5, '\xff'); }},
        SnapshotDamage{"WordJustPastTheKeys", [](const QByteArray& s, int n) { return DamageSnapshotAnswer(s, n, n - 1, 4, 50); }},
        SnapshotDamage{"NegativeMode", [](const QByteArray& s, int n) { return DamageSnapshotAnswer(s, n, 3, 6, '\x80'); }},
        SnapshotDamage{"RightNeitherZeroNorOne", [](const QByteArray& s, int n) { return DamageSnapshotAnswer(s, n, 0, 7, 2); }},
        SnapshotDamage{"AKeyTwice",
                       [](const QByteArray& s, int) {
                           // "WORD1" of the key list (length, then UTF-16) becomes a second "WORD0".
                           const QByteArray word1 = QByteArray::fromHex("0000000a0057004f0052004400" "31");
                           QByteArray damaged = s;
                           const qsizetype at = damaged.indexOf(word1);
                           // If the key is not found the bytes come back unchanged, and the test's
                           // check that the damage changed something fails.
                           if (at >= 0)
                               damaged[at + word1.size() - 1] = '0';
                           return damaged;
                       }},
        SnapshotDamage{"AKeyCountOfMillions",
                       [](const QByteArray& s, int) {
                           // After the mark, the answer size, the offset, the guard and the damaged lines.
                           const int guardSize = qFromBigEndian<qint32>(s.constData() + 16);
                           QByteArray damaged = s;
                           const char count[4] = {0x0b, 0x0b, 0x2c, 0x2c};
                           // The guard's size is read big-endian at byte 16, so with a guard of g
                           // bytes the key count starts at 16 + 4 + g + 4.
                           damaged.replace(16 + 4 + guardSize + 4, 4, count, 4);
                           return damaged;
                       }},
        SnapshotDamage{"AnAnswerCountPastTheFile",
                       [](const QByteArray& s, int n) {
                           QByteArray damaged = s;
                           // The 8 bytes just before the n answers, where the answer count is
                           // taken to lie, are overwritten.
                           damaged.replace(s.size() - n * 8 - 8, 8, QByteArray(8, '\x1f'));
                           return damaged;
                       }},
        SnapshotDamage{"CutShort", [](const QByteArray& s, int) { return s.left(s.size() - 5); }}),
    [](const ::testing::TestParamInfo<SnapshotDamage>& info) { return std::string(info.param.name); });

// A snapshot that does not check out is not used: the text says what the answers were.
TEST_P(DamagedSnapshot, IsRebuiltFromTheText) {
    TempInstall install;
    QByteArray lines;
    for (int i = 0; i < 4000; ++i)
        lines += QByteArray::number(Noon(i / 100)) + " WORD" + QByteArray::number(i % 50) + ' ' + QByteArray::number(i % 7) + " 1\n";
    install.WriteBytes(U("usrdat/History-1.txt"), lines);
    AnswerHistory first;
    first.Load(1);
    QFile snapshot(install.Path(U("usrdat/History-1.idx")));
    ASSERT_TRUE(snapshot.open(QIODevice::ReadOnly));
    const QByteArray kept = snapshot.readAll();
    snapshot.close();
    // The snapshot the first load wrote is damaged and put back before a second load.
    const QByteArray damaged = GetParam().damage(kept, 4000);
    ASSERT_NE(damaged, kept) << "the damage missed";
    install.WriteBytes(U("usrdat/History-1.idx"), damaged);

    AnswerHistory loaded;
    loaded.Load(1);
    AnswerHistory parsed;
    // Parse reads the text alone, giving the answers that the damaged snapshot must not change.
    parsed.Parse(lines);
    ASSERT_EQ(loaded.Answers().size(), parsed.Answers().size());
    EXPECT_EQ(loaded.Keys(), parsed.Keys());
    for (size_t i = 0; i < parsed.Answers().size(); ++i) {
        ASSERT_EQ(loaded.Answers()[i].word, parsed.Answers()[i].word) << i;
        ASSERT_EQ(loaded.Answers()[i].mode, parsed.Answers()[i].mode) << i;
        ASSERT_EQ(loaded.Answers()[i].right, parsed.Answers()[i].right) << i;
    }
    ReviewSchedule schedule;
    schedule.Build(loaded, Noon(60));
    // 3650 days on, all 50 words are due, so DueCount counts every word due on or before the day
    // given.
    EXPECT_EQ(schedule.DueCount(ReviewSchedule::DayOf(Noon(60)) + 3650), 50) << "every word, some day";
}

struct DueCase {
    const char* name;
    std::vector<std::pair<int, bool>> answers; // day, right
    int due;                                  // day the word falls due, counted like the answers
};

class DueDate : public ::testing::TestWithParam<DueCase> {};

INSTANTIATE_TEST_SUITE_P(
    Table, DueDate,
    ::testing::Values(DueCase{"RightOnce", {{0, true}}, 4}, DueCase{"WrongOnce", {{0, false}}, 1},
                      DueCase{"RightTwiceOnTime", {{0, true}, {4, true}}, 19},
                      DueCase{"ForgottenOnTime", {{0, true}, {4, false}}, 5},
                      DueCase{"OnlyTheFirstAnswerOfADayCounts", {{0, true}, {0, false}, {0, false}}, 4}),
    [](const ::testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

TEST_P(DueDate, FollowsTheMemoryModel) {
    TempInstall install;
    for (const auto& [day, right] : GetParam().answers)
        ASSERT_TRUE(AnswerHistory::Append(1, U("APPLE"), 0, right, Noon(day)));
    AnswerHistory history;
    history.Load(1);
    ReviewSchedule schedule;
    // The schedule is built at noon on the last answer's day, and due days are counted from
    // DayOf(Noon(0)).
    schedule.Build(history, Noon(GetParam().answers.back().first));
    const qint64 first = ReviewSchedule::DayOf(Noon(0));
    // The word is first due on the case's due day: it counts as due from that day and not on the
    // day before.
    EXPECT_EQ(schedule.NextDueAfter(first + GetParam().answers.back().first), first + GetParam().due);
    EXPECT_EQ(schedule.DueCount(first + GetParam().due - 1), 0);
    EXPECT_EQ(schedule.DueCount(first + GetParam().due), 1);
}

// A learner who keeps words far longer (or far shorter) than the model's defaults: the schedule
// learns it from their answers and spaces a new word's reviews out (or closer).
TEST(ReviewSchedule, LearnsHowLongTheLearnerKeepsWords) {
    // For each learner, 40 words are answered right on day 0 and again on day 14, either all right
    // or all wrong.
    for (const bool right : {true, false}) {
        ReviewSchedule::Learner learner;
        for (int w = 0; w < 40; ++w) {
            ReviewSchedule::Memory word;
            ReviewSchedule::Review(word, learner, true, 0);
            ReviewSchedule::Review(word, learner, right, 14);
        }
        ReviewSchedule::Memory fresh;
        ReviewSchedule::Review(fresh, learner, true, 14);
        // 14 + 4 is where a word first answered right on day 14 falls due under the default model,
        // as the RightOnce case shows.
        if (right)
            EXPECT_GT(fresh.dueDay, 14 + 4) << "all right after two weeks";
        else
            EXPECT_LT(fresh.dueDay, 14 + 4) << "all forgotten after two weeks";
    }
}

// A third of a day's answers go to the fading words, the best remembered first; the rest to the
// largest gains among the others.
TEST(ReviewSchedule, AThirdOfTheAnswersGoToTheFadingWordsTheBestRememberedFirst) {
    ReviewSchedule::Learner learner;
    std::vector<ReviewSchedule::Memory> words(8);
    // Words 0-3 answered long ago (fading, the later the answer the better remembered), 4-7 a few
    // days ago (still above 70 %).
    for (size_t i = 0; i < words.size(); ++i) {
        words[i].stability = i < 4 ? 2.0 : 4.0;
        words[i].difficulty = 5;
        words[i].lastDay = i < 4 ? 10 + static_cast<qint64>(i) : 36;
    }
    const qint64 day = 40;
    for (size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(ReviewSchedule::PredictedRecall(words[i], learner, day) < 0.7, i < 4) << i;
    // Six picks: a third of them, 2, go to the fading words, first word 3 (answered latest, on day
    // 13) and then word 2. The other 4 go to the largest review gains among words 0, 1 and 4-7.
    const std::vector<size_t> picked = ReviewSchedule::DayReviews(words, learner, day, 6);
    ASSERT_EQ(picked.size(), 6u);
    EXPECT_EQ(picked[0], 3u) << "the best remembered fading word first";
    EXPECT_EQ(picked[1], 2u);
    std::vector<size_t> byGain{0, 1, 4, 5, 6, 7};
    // A stable sort keeps words of equal gain in index order, and the picks are expected to follow
    // that order too.
    std::stable_sort(byGain.begin(), byGain.end(), [&](size_t a, size_t b) {
        return ReviewSchedule::ReviewGain(words[a], learner, day) > ReviewSchedule::ReviewGain(words[b], learner, day);
    });
    EXPECT_EQ(std::vector<size_t>(picked.begin() + 2, picked.end()), std::vector<size_t>(byGain.begin(), byGain.begin() + 4))
        << "then the largest gains";
    EXPECT_EQ(ReviewSchedule::DayReviews(words, learner, day, 100).size(), words.size()) << "never one twice";
}

TEST(ReviewSchedule, TheDaysReviewIsAsManyAsAreDueToppedUpNeverMoreThanAPortion) {
    TempInstall install;
    AnswerHistory::Append(1, U("RIGHT"), 0, true, Noon(0));  // due on day 4
    AnswerHistory::Append(1, U("WRONG"), 0, false, Noon(2)); // due on day 3
    AnswerHistory::Append(1, U("LATE"), 0, true, Noon(10));  // due on day 14
    AnswerHistory history;
    history.Load(1);
    ReviewSchedule schedule;
    schedule.Build(history, Noon(10));
    const qint64 day0 = ReviewSchedule::DayOf(Noon(0));
    // On day 11 RIGHT (due day 4) and WRONG (due day 3) are overdue, while LATE is not due until
    // day 14.
    QStringList due = schedule.ReviewOn(day0 + 11, 0, 20);
    due.sort();
    EXPECT_EQ(due, (QStringList{U("RIGHT"), U("WRONG")}));
    EXPECT_EQ(schedule.ReviewOn(day0 + 11, 0, 1).size(), 1) << "a day's portion";
    EXPECT_EQ(schedule.ReviewOn(day0 + 11, 4, 20).size(), 3) << "topped up with every word answered before today";
    EXPECT_EQ(schedule.ReviewOn(day0 + 3, 0, 20).size(), 1) << "as many as are due";
    EXPECT_TRUE(schedule.ReviewOn(day0 + 1, 0, 20).isEmpty()) << "nothing due yet";
    // From day 3 the counts run 1 (WRONG on day 3), 1 (RIGHT on day 4) and then 0. From day 11 the
    // two overdue words count on the first day and LATE on the fourth, day 14.
    EXPECT_EQ(schedule.DuePerDay(day0 + 3, 7), (QList<int>{1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(schedule.DuePerDay(day0 + 11, 10), (QList<int>{2, 0, 0, 1, 0, 0, 0, 0, 0, 0})) << "overdue counts today";
}

TEST(ReviewUnit, HoldsTheDueWordsAndLeavesTheLearnerWhereTheyWere) {
    TempInstall install;
    ASSERT_TRUE(install.LoadFixtureBank(1));
    ModuleDB2::CurrUser->nLastSeries = 2003;
    // NOSUCHWORD is not in the fixture bank, so the unit holds only the other 4 words.
    ASSERT_TRUE(ModuleDB2::TheWordBank->MakeReviewUnit({U("APPLE"), U("ICECREAM"), U("PEAR"), U("RED"), U("NOSUCHWORD")}));
    ASSERT_NE(ModuleDB2::CurrUnit, nullptr);
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("今日复习"));
    EXPECT_EQ(ModuleDB2::CurrUnit->WordNum(), 4);
    EXPECT_EQ(ModuleDB2::CurrSeries->SeriesID, CWordBank::RecordSeriesID);
    // Making the review unit sets the current course to the record series, yet the learner's last
    // course stays 2003.
    EXPECT_EQ(ModuleDB2::CurrUser->nLastSeries, 2003);
    EXPECT_FALSE(ModuleDB2::TheWordBank->SeriesListText().contains(U("今日复习"))) << "never written";
}

} // namespace

namespace {

// Answers appended to a history already worked out: the schedule goes on from where it was and
// ends where working it all out again ends.
TEST(ReviewSchedule, GoesOnWithAppendedAnswersAsIfBuiltAgain) {
    TempInstall install;
    for (int i = 0; i < 60; ++i)
        AnswerHistory::Append(1, U("W%1").arg(i % 12), 0, i % 5 != 0, Noon(i / 6));
    const qint64 now = Noon(30);
    AnswerHistory before;
    before.Load(1);
    ReviewSchedule extended;
    extended.Build(before, now);
    // These answers come after the first build: one for an old word, one for a new word, a wrong
    // one, and one stamped earlier than answers already there.
    AnswerHistory::Append(1, U("W3"), 0, true, Noon(20));
    AnswerHistory::Append(1, U("NEW"), 0, true, Noon(21));
    AnswerHistory::Append(1, U("W4"), 0, false, Noon(22));
    AnswerHistory::Append(1, U("W5"), 0, true, Noon(2)); // a clock put back
    AnswerHistory after;
    after.Load(1);
    // Extend goes on from the built state with the longer history, and is expected to give what a
    // fresh Build of that history gives.
    extended.Extend(after, now);
    ReviewSchedule rebuilt;
    rebuilt.Build(after, now);
    const qint64 today = ReviewSchedule::DayOf(now);
    // 60 days of due counts around today, and today's review list, must be the same both ways.
    EXPECT_EQ(extended.DuePerDay(today - 30, 60), rebuilt.DuePerDay(today - 30, 60));
    EXPECT_EQ(extended.ReviewOn(today, 4, 20), rebuilt.ReviewOn(today, 4, 20));
}

} // namespace
