#include "model/AnswerClock.h"

#include "model/StudyDay.h"

#include <algorithm>

std::vector<bool> AnswerClock::Believed(const std::vector<AnswerHistory::Answer>& answers, qint64 now) {
    // The longest run of plausible stamps that never goes back (patience sorting), found from the
    // last answer backwards: among runs as long, the one that keeps the earlier answers, since a
    // clock put back shows in the answers after it.
    std::vector<qint64> tailTime; // negated, so that the run read backwards never decreases
    std::vector<qint64> tailIndex;
    std::vector<qint64> after(answers.size(), -1);
    for (size_t i = answers.size(); i-- > 0;) {
        const qint64 time = answers[i].time;
        if (time < HistoryBegan || time > now)
            continue;
        const auto place = static_cast<size_t>(std::upper_bound(tailTime.begin(), tailTime.end(), -time) - tailTime.begin());
        after[i] = place > 0 ? tailIndex[place - 1] : -1;
        if (place == tailTime.size()) {
            tailTime.push_back(-time);
            tailIndex.push_back(static_cast<qint64>(i));
        } else {
            tailTime[place] = -time;
            tailIndex[place] = static_cast<qint64>(i);
        }
    }
    std::vector<bool> believed(answers.size(), false);
    for (qint64 i = tailIndex.empty() ? -1 : tailIndex.back(); i >= 0; i = after[static_cast<size_t>(i)])
        believed[static_cast<size_t>(i)] = true;
    return believed;
}

std::vector<qint64> AnswerClock::Days(const std::vector<AnswerHistory::Answer>& answers, qint64 now) {
    const std::vector<bool> believed = Believed(answers, now);
    StudyDay studyDay;
    std::vector<qint64> days(answers.size(), -1);
    for (size_t i = 0; i < answers.size(); ++i) {
        if (believed[i])
            days[i] = studyDay.Of(answers[i].time);
    }
    // Wrong answers take the next believed day (today after the last one) ...
    qint64 next = studyDay.Of(now);
    for (size_t i = answers.size(); i-- > 0;) {
        if (believed[i])
            next = days[i];
        else if (!answers[i].right)
            days[i] = next;
    }
    // ... right ones the day before them, or the first believed day (today when none is).
    const auto first = std::find(believed.begin(), believed.end(), true);
    qint64 last = first == believed.end() ? studyDay.Of(now) : days[static_cast<size_t>(first - believed.begin())];
    for (size_t i = 0; i < answers.size(); ++i) {
        if (believed[i])
            last = days[i];
        else if (answers[i].right)
            days[i] = last;
    }
    return days;
}
