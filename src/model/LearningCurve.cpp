/*
 * Replays the answer history day by day into two counts per day: answers given, and words whose
 * recognition level stands above zero at the day's end.
 */
#include "model/LearningCurve.h"

#include "model/AnswerHistory.h"
#include "model/CWord.h"
#include "model/GameModes.h"
#include "model/AnswerClock.h"
#include "model/StudyDay.h"

#include <algorithm>
#include <vector>

void LearningCurve::Build(const AnswerHistory& history, qint64 now) {
    answered.clear();
    known.clear();
    const auto& answers = history.Answers();
    if (answers.empty())
        return;
    const std::vector<qint64> days = AnswerClock::Days(answers, now);
    firstDay = *std::min_element(days.begin(), days.end());
    const qint64 lastDay = std::max(StudyDay().Of(now), *std::max_element(days.begin(), days.end()));
    answered.fill(0, static_cast<qsizetype>(lastDay - firstDay + 1));
    known.fill(0, answered.size());
    // Each word's level starts at zero and moves as in the games; knownNow changes by one only
    // when a word crosses zero.
    std::vector<qint16> level(history.Keys().size(), 0);
    int knownNow = 0;
    qsizetype filled = 0;
    for (size_t i = 0; i < answers.size(); ++i) {
        const AnswerHistory::Answer& answer = answers[i];
        const auto day = static_cast<qsizetype>(days[i] - firstDay);
        // Days without a recognition answer keep the previous day's count: answers on days 0 and 3
        // first copy known[0] into days 1 to 3.
        for (; filled < day; ++filled)
            known[filled + 1] = known[filled];
        ++answered[day];
        if (!GameModes::IsRecognition(answer.mode))
            continue;
        qint16& l = level[static_cast<size_t>(answer.word)];
        const bool wasKnown = l > 0;
        l = answer.right ? CWord::RaiseLevel(l) : CWord::LowerLevel(l);
        knownNow += (l > 0) - wasKnown;
        known[day] = knownNow;
    }
    for (; filled + 1 < known.size(); ++filled)
        known[filled + 1] = known[filled];
}
