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

std::vector<qint64> AnswerClock::Days(const std::vector<AnswerHistory::Answer>& answers, qint64 now,
                                      qint64* lastBelieved) {
    const std::vector<bool> believed = Believed(answers, now);
    const auto first = std::find(believed.begin(), believed.end(), true);
    const auto last = std::find(believed.rbegin(), believed.rend(), true);
    if (lastBelieved)
        *lastBelieved = last == believed.rend() ? 0 : answers[static_cast<size_t>(believed.rend() - last - 1)].time;
    const qint64 firstDay =
        first == believed.end() ? StudyDay().Of(now) : StudyDay().Of(answers[static_cast<size_t>(first - believed.begin())].time);
    return Place(answers, 0, believed, firstDay, now);
}

std::vector<qint64> AnswerClock::DaysAfter(const std::vector<AnswerHistory::Answer>& answers, size_t from, qint64& since,
                                           qint64 now) {
    const qint64 dayBefore = StudyDay().Of(since > 0 ? since : now);
    std::vector<bool> believed(answers.size() - std::min(from, answers.size()), false);
    for (size_t i = 0; i < believed.size(); ++i) {
        const qint64 time = answers[from + i].time;
        if (time >= std::max(since, HistoryBegan) && time <= now) {
            believed[i] = true;
            since = time;
        }
    }
    return Place(answers, from, believed, dayBefore, now);
}

std::vector<qint64> AnswerClock::Place(const std::vector<AnswerHistory::Answer>& answers, size_t from,
                                       const std::vector<bool>& believed, qint64 firstDay, qint64 now) {
    StudyDay studyDay;
    std::vector<qint64> days(answers.size() - from, -1);
    for (size_t i = 0; i < days.size(); ++i) {
        if (believed[i])
            days[i] = studyDay.Of(answers[from + i].time);
    }
    // Wrong answers take the next believed day (today after the last one) ...
    qint64 next = studyDay.Of(now);
    for (size_t i = days.size(); i-- > 0;) {
        if (believed[i])
            next = days[i];
        else if (!answers[from + i].right)
            days[i] = next;
    }
    // ... right ones the day before them, or the first believed day.
    qint64 last = firstDay;
    for (size_t i = 0; i < days.size(); ++i) {
        if (believed[i])
            last = days[i];
        else if (answers[from + i].right)
            days[i] = last;
    }
    return days;
}
