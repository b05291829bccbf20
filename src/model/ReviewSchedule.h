#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class AnswerHistory;

// When each word comes back, from a learner's answers. The memory model is FSRS-4.5 (Ye, 2023),
// with its published default weights: each word has a stability (days until recall falls to 90 %)
// and a difficulty; the first answer of a day is that day's review (right counts as "good",
// wrong as "again"), and the word is due when its predicted recall falls to 90 %.
class ReviewSchedule {
public:
    struct Memory {
        double stability = 0;
        double difficulty = 0;
        qint64 lastDay = -1; // -1: never answered
        qint64 dueDay = -1;
    };

    // Local days since 1970 of a time in seconds since 1970.
    static qint64 DayOf(qint64 time);
    static qint64 Today();
    // The predicted recall at which a word falls due.
    static constexpr double DesiredRecall = 0.9;
    // One answer on a day; later answers of the same day change nothing.
    static void Review(Memory& memory, bool right, qint64 day, double desiredRecall = DesiredRecall);

    // The model's recall of a word on a day (0 for a word never answered).
    static double PredictedRecall(const Memory& memory, qint64 day);

    void Build(const AnswerHistory& history);

    // The words due on or before day, at most limit, the best remembered first: when more are due
    // than a day takes, keeping what is still there costs fewer answers than relearning.
    QStringList DueOn(qint64 day, int limit) const;
    // Indexes of due memories in that order.
    static std::vector<size_t> DueOrder(const std::vector<Memory>& memories, qint64 day);
    int DueCount(qint64 day) const;
    // The words falling due after day, the soonest first, at most limit.
    QStringList NextDue(qint64 day, int limit) const;
    // The first day after day on which a word falls due; -1 when none will.
    qint64 NextDueAfter(qint64 day) const;
    // How many words fall due on each of the days from..from+days-1 (those already overdue on the first).
    QList<int> DuePerDay(qint64 from, int days) const;

private:
    QStringList keys;
    std::vector<Memory> words;
};
