#pragma once

#include <QList>

class AnswerHistory;

// What a parent sees of a learner over time, from the history: words answered per day, and
// words known (recognition level above zero) at the end of each day, replaying each answer the
// way the games move the level; days are the learner's days (StudyDay).
class LearningCurve {
public:
    // The answers on the days AnswerClock gives them, up to the day of now (seconds since 1970).
    void Build(const AnswerHistory& history, qint64 now);

    qint64 FirstDay() const { return firstDay; }
    // One entry per day from FirstDay() to the day of now.
    const QList<int>& AnsweredPerDay() const { return answered; }
    const QList<int>& KnownPerDay() const { return known; }

private:
    qint64 firstDay = 0;
    QList<int> answered;
    QList<int> known;
};
