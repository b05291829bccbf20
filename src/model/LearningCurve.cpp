#include "model/LearningCurve.h"

#include "model/AnswerHistory.h"
#include "model/GameModes.h"
#include "model/ReviewSchedule.h"


#include <vector>

namespace {

// The level rule of the games: a right answer adds one, a wrong one drops below zero.
int NextLevel(int level, bool right) {
    return right ? level + 1 : std::min(level, 0) - 2;
}

} // namespace

void LearningCurve::Build(const AnswerHistory& history) {
    answered.clear();
    known.clear();
    const auto& answers = history.Answers();
    if (answers.empty())
        return;
    firstDay = ReviewSchedule::DayOf(answers.front().time);
    std::vector<int> level(history.Keys().size(), 0);
    int knownNow = 0;
    for (const AnswerHistory::Answer& answer : answers) {
        const auto day = static_cast<qsizetype>(ReviewSchedule::DayOf(answer.time) - firstDay);
        while (answered.size() <= day) {
            answered.append(0);
            known.append(knownNow);
        }
        ++answered[day];
        if (!GameModes::IsRecognition(answer.mode))
            continue;
        int& l = level[static_cast<size_t>(answer.word)];
        const bool wasKnown = l > 0;
        l = NextLevel(l, answer.right);
        knownNow += (l > 0) - wasKnown;
        known[day] = knownNow;
    }
}
