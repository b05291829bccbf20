#include "ReviewSimulation.h"

#include "model/ReviewSchedule.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace {

struct Memory {
    double tau = 0;
    double tau0 = 0;
    int last = -1;
};

double Recall(const Memory& m, int day) {
    return m.last < 0 ? 0.0 : std::exp(-(day - m.last) / m.tau);
}

void Strengthen(Memory& m, double ability, double difficulty, double p, bool right, int day) {
    m.tau = right ? m.tau * (1.2 + 3.0 * ability / difficulty * (1 - p)) : std::max(m.tau0, 0.6 * m.tau);
    m.last = day;
}

// The words with a due day on or before day, the earliest due first, as Leitner boxes take them.
std::vector<int> DueWords(const std::vector<int>& dueDay, int day) {
    std::vector<int> due;
    for (int w = 0; w < static_cast<int>(dueDay.size()); ++w) {
        if (dueDay[w] >= 0 && dueDay[w] <= day)
            due.push_back(w);
    }
    std::stable_sort(due.begin(), due.end(), [&dueDay](int a, int b) { return dueDay[a] < dueDay[b]; });
    return due;
}

} // namespace

ReviewSimulation::Outcome ReviewSimulation::Run(const SchedulerFactory& factory, int dailyAnswers) const {
    Outcome outcome;
    double retained = 0;
    for (int child = 0; child < settings.children; ++child) {
        std::mt19937 rng(static_cast<unsigned>(1000 + child));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double ability = 0.7 + 0.6 * unit(rng);
        std::vector<double> difficulty(static_cast<size_t>(settings.words));
        for (double& d : difficulty)
            d = 0.5 + 1.5 * unit(rng);
        std::vector<Memory> memory(static_cast<size_t>(settings.words));
        Scheduler scheduler = factory(settings.words);
        int met = 0;
        for (int day = 0; day < settings.days; ++day) {
            int answers = 0;
            for (; answers < std::min(settings.newPerDay, dailyAnswers) && met < settings.words; ++answers, ++met) {
                Memory& m = memory[static_cast<size_t>(met)];
                m.tau0 = m.tau = 1.5 * ability / difficulty[static_cast<size_t>(met)];
                m.last = day;
                scheduler.answer(met, true, day);
            }
            for (const int w : scheduler.due(day)) {
                if (answers++ >= dailyAnswers)
                    break;
                Memory& m = memory[static_cast<size_t>(w)];
                const double p = Recall(m, day);
                const bool right = unit(rng) < p;
                Strengthen(m, ability, difficulty[static_cast<size_t>(w)], p, right, day);
                scheduler.answer(w, right, day);
                ++outcome.reviews;
            }
        }
        for (const Memory& m : memory)
            retained += Recall(m, settings.days);
    }
    outcome.retention = retained / (static_cast<double>(settings.children) * settings.words);
    return outcome;
}

ReviewSimulation::SchedulerFactory ReviewSimulation::Fsrs(double desiredRecall) {
    return [desiredRecall](int words) {
        auto memories = std::make_shared<std::vector<ReviewSchedule::Memory>>(static_cast<size_t>(words));
        return Scheduler{[memories, desiredRecall](int word, bool right, int day) {
                             ReviewSchedule::Review((*memories)[static_cast<size_t>(word)], right, day, desiredRecall);
                         },
                         [memories](int day) {
                             std::vector<int> due;
                             for (const size_t w : ReviewSchedule::DueOrder(*memories, day))
                                 due.push_back(static_cast<int>(w));
                             return due;
                         }};
    };
}

ReviewSimulation::SchedulerFactory ReviewSimulation::Leitner() {
    return [](int words) {
        static const int Intervals[] = {1, 2, 4, 7, 14, 30, 60};
        auto box = std::make_shared<std::vector<int>>(static_cast<size_t>(words), -1);
        auto dueDay = std::make_shared<std::vector<int>>(static_cast<size_t>(words), -1);
        return Scheduler{[box, dueDay](int word, bool right, int day) {
                             int& b = (*box)[static_cast<size_t>(word)];
                             b = right ? std::min(b + 1, 6) : 0;
                             (*dueDay)[static_cast<size_t>(word)] = day + Intervals[b];
                         },
                         [dueDay](int day) { return DueWords(*dueDay, day); }};
    };
}

ReviewSimulation::SchedulerFactory ReviewSimulation::NoReview() {
    return [](int) { return Scheduler{[](int, bool, int) {}, [](int) { return std::vector<int>(); }}; };
}
