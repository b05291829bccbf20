#include "model/ReviewSchedule.h"

#include "model/AnswerHistory.h"

#include <QDateTime>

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

double Recall(double days, double stability) {
    return std::pow(1 + Factor * days / stability, Decay);
}

double RecalledStability(double s, double d, double r) {
    return s * (1 + std::exp(W[8]) * (11 - d) * std::pow(s, -W[9]) * (std::exp(W[10] * (1 - r)) - 1));
}

double ForgottenStability(double s, double d, double r) {
    return std::min(s, W[11] * std::pow(d, -W[12]) * (std::pow(s + 1, W[13]) - 1) * std::exp(W[14] * (1 - r)));
}

qint64 IntervalDays(double stability, double desiredRecall) {
    const double days = stability / Factor * (std::pow(desiredRecall, 1 / Decay) - 1);
    return std::max<qint64>(1, std::llround(days));
}

} // namespace

qint64 ReviewSchedule::DayOf(qint64 time) {
    static const qint64 offset = QDateTime::currentDateTime().offsetFromUtc();
    return (time + offset) / 86400;
}

qint64 ReviewSchedule::Today() {
    return DayOf(QDateTime::currentSecsSinceEpoch());
}

void ReviewSchedule::Review(Memory& memory, bool right, qint64 day, double desiredRecall) {
    const int grade = right ? Good : Again;
    if (memory.lastDay < 0) {
        memory.stability = W[grade - 1];
        memory.difficulty = InitialDifficulty(grade);
    } else {
        if (day <= memory.lastDay)
            return;
        const double r = Recall(static_cast<double>(day - memory.lastDay), memory.stability);
        const double d = memory.difficulty;
        memory.stability = right ? RecalledStability(memory.stability, d, r) : ForgottenStability(memory.stability, d, r);
        const double next = d - W[6] * (grade - Good);
        memory.difficulty = std::clamp(W[7] * InitialDifficulty(Easy) + (1 - W[7]) * next, 1.0, 10.0);
    }
    memory.lastDay = day;
    memory.dueDay = day + IntervalDays(memory.stability, desiredRecall);
}

double ReviewSchedule::PredictedRecall(const Memory& memory, qint64 day) {
    return memory.lastDay < 0 ? 0.0 : Recall(static_cast<double>(day - memory.lastDay), memory.stability);
}

void ReviewSchedule::Build(const AnswerHistory& history) {
    keys.clear();
    for (const QString& key : history.Keys())
        keys << key;
    words.assign(history.Keys().size(), Memory());
    for (const AnswerHistory::Answer& answer : history.Answers())
        Review(words[static_cast<size_t>(answer.word)], answer.right, DayOf(answer.time));
}

std::vector<size_t> ReviewSchedule::DueOrder(const std::vector<Memory>& memories, qint64 day) {
    std::vector<std::pair<double, size_t>> due;
    for (size_t i = 0; i < memories.size(); ++i) {
        if (memories[i].dueDay >= 0 && memories[i].dueDay <= day)
            due.emplace_back(PredictedRecall(memories[i], day), i);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<size_t> order;
    order.reserve(due.size());
    for (const auto& entry : due)
        order.push_back(entry.second);
    return order;
}

QStringList ReviewSchedule::DueOn(qint64 day, int limit) const {
    const std::vector<size_t> due = DueOrder(words, day);
    QStringList result;
    for (size_t i = 0; i < due.size() && result.size() < limit; ++i)
        result << keys.at(static_cast<qsizetype>(due[i]));
    return result;
}

QStringList ReviewSchedule::NextDue(qint64 day, int limit) const {
    std::vector<size_t> later;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].dueDay > day)
            later.push_back(i);
    }
    std::stable_sort(later.begin(), later.end(), [this](size_t a, size_t b) { return words[a].dueDay < words[b].dueDay; });
    QStringList result;
    for (size_t i = 0; i < later.size() && result.size() < limit; ++i)
        result << keys.at(static_cast<qsizetype>(later[i]));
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
