#pragma once

#include "model/ReviewSchedule.h"

#include <QString>

// The signed-in learner's review of the day: how many words are due, what comes next when none
// is, and the unit that plays them, at most a day's portion.
class TodaysReview {
public:
    static constexpr int DayPortion = 20;

    static TodaysReview ForLearner();

    int DueToday() const { return schedule.DueCount(today); }
    // What the tile says instead of opening, when nothing is due today; "" when words are due.
    QString NothingDueText() const;
    // Makes the review unit the current one: the due words, topped up with the ones due soonest
    // when fewer than a game needs; false with why when it cannot be made.
    bool Prepare(QString& why) const;

private:
    ReviewSchedule schedule;
    qint64 today = 0;
};
