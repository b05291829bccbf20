#include "model/ReviewSchedule.h"

#include "model/AnswerClock.h"
#include "model/AnswerHistory.h"
#include "model/StudyDay.h"

#include <algorithm>
#include <cmath>

namespace {

// FSRS-4.5's default weights w0..w16.
constexpr double W[17] = {0.4872, 1.4003, 3.7145, 13.8206, 5.1618, 1.2298, 0.8975, 0.031, 1.6474,
                          0.1367, 1.0461, 2.1072, 0.0793, 0.3246, 1.587,  0.2272, 2.8755};
constexpr double Decay = -0.5;
constexpr double Factor = 19.0 / 81.0;
constexpr int Again = 1;
constexpr int Good = 3;
constexpr int Easy = 4;

double InitialDifficulty(int grade) {
    return std::clamp(W[4] - W[5] * (grade - Good), 1.0, 10.0);
}

// The decay is −0.5: a square root, many times faster than pow where a history of years is replayed.
double Recall(double days, double stability) {
    return 1 / std::sqrt(1 + Factor * days / stability);
}

// The mean recall over the span days that follow the day from, of a word last seen on day 0: the
// curve's integral, in closed form for the decay −0.5.
double MeanRecall(double from, double span, double stability) {
    const double first = std::sqrt(1 + Factor * from / stability);
    const double last = std::sqrt(1 + Factor * (from + span) / stability);
    return 2 * stability / Factor * (last - first) / span;
}

double RecalledStability(double s, double d, double r) {
    return s * (1 + std::exp(W[8]) * (11 - d) * std::pow(s, -W[9]) * (std::exp(W[10] * (1 - r)) - 1));
}

double ForgottenStability(double s, double d, double r) {
    return std::min(s, W[11] * std::pow(d, -W[12]) * (std::pow(s + 1, W[13]) - 1) * std::exp(W[14] * (1 - r)));
}

qint64 IntervalDays(double stability, double desiredRecall) {
    const double days = stability / Factor * (1 / (desiredRecall * desiredRecall) - 1);
    return std::max<qint64>(1, std::llround(std::min(days, 36500.0)));
}

// How far one answer moves the learner's scale, and how far the scale may go.
constexpr double ScaleStep = 0.2;
constexpr double ScaleLimit = 4.0;
// The gain of a review is the recall it adds over this many days, on average. The recall on one
// later day misses what comes in between: a word forgotten at its review comes back for a while,
// even when it is gone again by that day.
constexpr double GainHorizon = 120;
// Part of a day's answers goes to the words the model says are fading, the best remembered of
// them first, as Leitner boxes order an over-full day: an order that does not lean on the
// model's curve, which the child's memory may not follow. The rest goes to the largest gains.
constexpr double FadingRecall = 0.7;
constexpr double FadingShare = 0.35;

// The indexes of the n largest values, ties to the lower index.
std::vector<size_t> Largest(std::vector<std::pair<double, size_t>>& values, size_t n) {
    n = std::min(n, values.size());
    std::partial_sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n), values.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    std::vector<size_t> indexes;
    for (size_t k = 0; k < n; ++k)
        indexes.push_back(values[k].second);
    return indexes;
}

double Scale(const ReviewSchedule::Learner& learner) {
    return std::exp(learner.logScale);
}

// One step up the likelihood of the answer: a right answer the model doubted means the learner
// keeps words longer than it thought, a wrong one it trusted, shorter.
void Learn(ReviewSchedule::Learner& learner, double days, double stability, bool right) {
    const double x = Factor * days / (stability * Scale(learner));
    const double r = std::clamp(1 / std::sqrt(1 + x), 1e-6, 1 - 1e-6);
    const double slope = -Decay * x * r / (1 + x); // d r / d logScale
    const double step = ((right ? 1.0 : 0.0) - r) / (r * (1 - r)) * slope;
    learner.logScale = std::clamp(learner.logScale + ScaleStep * step, -ScaleLimit, ScaleLimit);
}

} // namespace

qint64 ReviewSchedule::DayOf(qint64 time) {
    return StudyDay().Of(time);
}

qint64 ReviewSchedule::Today() {
    return StudyDay::Today();
}

void ReviewSchedule::Review(Memory& memory, Learner& learner, bool right, qint64 day) {
    const int grade = right ? Good : Again;
    if (memory.lastDay < 0) {
        memory.stability = W[grade - 1];
        memory.difficulty = InitialDifficulty(grade);
    } else {
        if (day <= memory.lastDay)
            return;
        const auto days = static_cast<double>(day - memory.lastDay);
        const double r = Recall(days, memory.stability * Scale(learner));
        Learn(learner, days, memory.stability, right);
        const double d = memory.difficulty;
        memory.stability = right ? RecalledStability(memory.stability, d, r) : ForgottenStability(memory.stability, d, r);
        const double next = d - W[6] * (grade - Good);
        memory.difficulty = std::clamp(W[7] * InitialDifficulty(Easy) + (1 - W[7]) * next, 1.0, 10.0);
    }
    memory.lastDay = day;
    memory.dueDay = day + IntervalDays(memory.stability * Scale(learner), DesiredRecall);
}

double ReviewSchedule::PredictedRecall(const Memory& memory, const Learner& learner, qint64 day) {
    return memory.lastDay < 0 ? 0.0 : Recall(static_cast<double>(day - memory.lastDay), memory.stability * Scale(learner));
}

double ReviewSchedule::ReviewGain(const Memory& memory, const Learner& learner, qint64 day) {
    if (memory.lastDay < 0 || day <= memory.lastDay)
        return 0;
    const double scale = Scale(learner);
    const auto days = static_cast<double>(day - memory.lastDay);
    const double r = Recall(days, memory.stability * scale);
    const double kept = RecalledStability(memory.stability, memory.difficulty, r) * scale;
    const double lost = ForgottenStability(memory.stability, memory.difficulty, r) * scale;
    const double reviewed = r * MeanRecall(0, GainHorizon, kept) + (1 - r) * MeanRecall(0, GainHorizon, lost);
    return reviewed - MeanRecall(days, GainHorizon, memory.stability * scale);
}

std::vector<size_t> ReviewSchedule::DayReviews(const std::vector<Memory>& memories, const Learner& learner, qint64 day,
                                               int answers) {
    std::vector<std::pair<double, size_t>> gains, fading;
    for (size_t i = 0; i < memories.size(); ++i) {
        const double gain = ReviewGain(memories[i], learner, day);
        if (gain <= 0)
            continue;
        gains.emplace_back(gain, i);
        const double recall = PredictedRecall(memories[i], learner, day);
        if (recall < FadingRecall)
            fading.emplace_back(recall, i);
    }
    const auto budget = static_cast<size_t>(std::max(answers, 0));
    std::vector<size_t> order = Largest(fading, static_cast<size_t>(FadingShare * static_cast<double>(budget)));
    std::vector<bool> taken(memories.size(), false);
    for (const size_t i : order)
        taken[i] = true;
    // The largest gains, enough of them to fill the budget past those already taken.
    for (const size_t i : Largest(gains, budget + order.size())) {
        if (order.size() < budget && !taken[i])
            order.push_back(i);
    }
    return order;
}

void ReviewSchedule::Build(const AnswerHistory& history, qint64 now) {
    keys.clear();
    words.clear();
    learner = Learner();
    replayed = 0;
    Replay(history, AnswerClock::Days(history.Answers(), now, &lastBelieved));
}

void ReviewSchedule::Extend(const AnswerHistory& history, qint64 now) {
    if (history.Answers().size() < replayed || history.Keys().size() < static_cast<size_t>(keys.size()))
        return Build(history, now);
    Replay(history, AnswerClock::DaysAfter(history.Answers(), replayed, lastBelieved, now));
}

void ReviewSchedule::Replay(const AnswerHistory& history, const std::vector<qint64>& days) {
    for (auto k = static_cast<size_t>(keys.size()); k < history.Keys().size(); ++k)
        keys << history.Keys()[k];
    words.resize(history.Keys().size());
    for (size_t i = 0; i < days.size(); ++i, ++replayed)
        Review(words[history.Answers()[replayed].word], learner, history.Answers()[replayed].right, days[i]);
    // Due days as the learner's scale finally stands.
    for (Memory& m : words) {
        if (m.lastDay >= 0)
            m.dueDay = m.lastDay + IntervalDays(m.stability * Scale(learner), DesiredRecall);
    }
}

void ReviewSchedule::KeepOnly(const std::function<bool(const QString&)>& known) {
    for (size_t i = 0; i < words.size(); ++i) {
        if (!known(keys.at(static_cast<qsizetype>(i))))
            words[i] = Memory();
    }
}

QStringList ReviewSchedule::NotAnsweredOn(const QStringList& among, qint64 day) const {
    QStringList left;
    for (const QString& key : among) {
        const qsizetype i = keys.indexOf(key);
        if (i < 0 || words[static_cast<size_t>(i)].lastDay < day)
            left << key;
    }
    return left;
}

QStringList ReviewSchedule::ReviewOn(qint64 day, int least, int limit) const {
    const int wanted = std::min(limit, std::max(least, DueCount(day)));
    std::vector<size_t> picked = DayReviews(words, learner, day, wanted);
    // Too few for a game: the words due soonest, those answered today among them.
    std::vector<size_t> rest;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].dueDay >= 0 && std::find(picked.begin(), picked.end(), i) == picked.end())
            rest.push_back(i);
    }
    std::stable_sort(rest.begin(), rest.end(), [this](size_t a, size_t b) { return words[a].dueDay < words[b].dueDay; });
    for (size_t k = 0; k < rest.size() && static_cast<int>(picked.size()) < wanted; ++k)
        picked.push_back(rest[k]);
    QStringList result;
    for (const size_t i : picked)
        result << keys.at(static_cast<qsizetype>(i));
    return result;
}

int ReviewSchedule::DueCount(qint64 day) const {
    return static_cast<int>(std::count_if(words.begin(), words.end(),
                                          [day](const Memory& m) { return m.dueDay >= 0 && m.dueDay <= day; }));
}

qint64 ReviewSchedule::NextDueAfter(qint64 day) const {
    qint64 next = -1;
    for (const Memory& m : words) {
        if (m.dueDay > day && (next < 0 || m.dueDay < next))
            next = m.dueDay;
    }
    return next;
}

QList<int> ReviewSchedule::DuePerDay(qint64 from, int days) const {
    QList<int> counts(days, 0);
    for (const Memory& m : words) {
        if (m.dueDay < 0 || m.dueDay >= from + days)
            continue;
        ++counts[static_cast<qsizetype>(std::max<qint64>(m.dueDay - from, 0))];
    }
    return counts;
}
