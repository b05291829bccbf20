#pragma once

#include "model/AnswerHistory.h"

#include <vector>

// The day of each answer, in the order the answers were written, with what a wrong clock did
// undone. Lines are appended as the answers are given, so their order is the true one; a stamp
// is believed when it lies between the first day any history was kept and now, and in line with
// the most answers around it (the longest run of stamps that never goes back). Any other answer
// is moved to a believed day where it can only shorten an interval: a right one to the day of
// the believed answer before it (the first believed day at the start), a wrong one to the day of
// the believed answer after it (today at the end). Every answer counts, on a real day.
class AnswerClock {
public:
    // The first day (at 00:00 UTC) any history was written: no answer can be older.
    static constexpr qint64 HistoryBegan = 1735689600; // 2025-01-01

    // The days; lastBelieved, when given, receives the last believed stamp (0 when none is).
    static std::vector<qint64> Days(const std::vector<AnswerHistory::Answer>& answers, qint64 now,
                                    qint64* lastBelieved = nullptr);
    // The days of the answers from `from` on, appended after a history whose last believed stamp
    // was since: a stamp from since up to now is believed, the others are moved as Days moves them.
    static std::vector<qint64> DaysAfter(const std::vector<AnswerHistory::Answer>& answers, size_t from, qint64& since,
                                         qint64 now);

private:
    static std::vector<bool> Believed(const std::vector<AnswerHistory::Answer>& answers, qint64 now);
    // Moves the answers not believed to believed days.
    static std::vector<qint64> Place(const std::vector<AnswerHistory::Answer>& answers, size_t from,
                                     const std::vector<bool>& believed, qint64 firstDay, qint64 now);
};
