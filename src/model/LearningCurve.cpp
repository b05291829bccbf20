#include "model/LearningCurve.h"

#include "model/AnswerHistory.h"
#include "model/CWord.h"
#include "model/GameModes.h"
#include "model/ReviewSchedule.h"


#include <vector>

void LearningCurve::Build(const AnswerHistory& history) {
    answered.clear();
    known.clear();
    const auto& answers = history.Answers();
    if (answers.empty())
        return;
    firstDay = ReviewSchedule::DayOf(answers.front().time);
    std::vector<qint16> level(history.Keys().size(), 0);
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
        qint16& l = level[static_cast<size_t>(answer.word)];
        const bool wasKnown = l > 0;
        l = answer.right ? CWord::RaiseLevel(l) : CWord::LowerLevel(l);
        knownNow += (l > 0) - wasKnown;
        known[day] = knownNow;
    }
}
