#pragma once

#include <QString>

class AnswerHistory;
class ReviewSchedule;

// A learner's review schedule as replayed up to some answer, kept in usrdat/Review-<ID>.idx so
// that signing in replays only the answers given since, not years of them. The file is a cache:
// it is used only when it was made from the very same first answers, in the same time zone, by a
// clock no earlier than those answers' stamps, and its bytes check out; otherwise the whole
// history is replayed and the file made again.
class ReviewSnapshot {
public:
    static QString PathOf(qint16 userID);
    // The schedule for the history as of now: from the kept state when it fits, then the answers
    // after it; the state is kept again when any answer was replayed.
    static void Build(ReviewSchedule& schedule, const AnswerHistory& history, qint64 now, const QString& path);
    // Takes the kept state; false, and the schedule untouched, when the file does not fit.
    static bool Restore(ReviewSchedule& schedule, const AnswerHistory& history, qint64 now, const QString& path);

private:
    static void Save(const ReviewSchedule& schedule, const AnswerHistory& history, const QString& path);
};
