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

    static std::vector<qint64> Days(const std::vector<AnswerHistory::Answer>& answers, qint64 now);

private:
    static std::vector<bool> Believed(const std::vector<AnswerHistory::Answer>& answers, qint64 now);
};
