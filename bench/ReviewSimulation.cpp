/*
 * Plays the simulated children day by day: each child gets per-word strengths from its ability and
 * the words' difficulties. It meets new words up to the daily limit and spends the rest of the
 * day's answers on the reviews a scheduler names, with rightness drawn from the true recall.
 * Schedulers are pairs of closures sharing state through shared pointers: Ours wraps
 * ReviewSchedule, Leitner and Sm2 keep due days, and Told picks reviews by expected gain from its
 * own copy of the true memory. Retention is summed at the checkpoint days over the words met and
 * averaged at the end.
 */
#include "ReviewSimulation.h"

#include "model/ReviewSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>

namespace {

// One word's memory: tau is the current time constant in days, tau0 its starting value and floor
// after a lapse, last the day of the last answer (-1 while unmet), and reviews the number of
// reviews drawn so far.
struct Trace {
    double tau = 0;
    double tau0 = 0;
    int last = -1;
    int reviews = 0;
};

double Recall(const ReviewSimulation::Memory& kind, const Trace& m, int day) {
    // An unmet word has recall 0.
    if (m.last < 0)
        return 0;
    const double t = day - m.last;
    // Example: exponential with tau 3 and t 3 gives exp(-1), about 0.37; a power law with k 1
    // gives (1 + 1)^-1 = 0.5.
    return kind.power ? std::pow(1 + t / (kind.exponent * m.tau), -kind.exponent) : std::exp(-t / m.tau);
}

void Strengthen(const ReviewSimulation::Memory& kind, Trace& m, double strength, double p, bool right, int day) {
    const double t = day - m.last;
    // Example: strength 2, p 0.5 and no spacing multiply tau by 1.2 + 3*2*0.5 = 4.2; a lapse keeps
    // 0.6 of tau but never less than tau0.
    m.tau = right ? m.tau * (1.2 + 3.0 * strength * (1 - p) * (1 + kind.spacing * std::log1p(t)))
                  : std::max(m.tau0, 0.6 * m.tau);
    m.last = day;
}

// The mean recall over the horizon days after day.
double MeanRecallAhead(const ReviewSimulation::Memory& kind, const Trace& m, int day, int horizon) {
    // horizon is at least 1 here because RunTold clamps it, so the division below is defined.
    double sum = 0;
    for (int t = 1; t <= horizon; ++t)
        sum += Recall(kind, m, day + t);
    return sum / horizon;
}

// The words whose review on day adds most to their mean recall over the horizon, at most answers.
std::vector<int> ToldReviews(const ReviewSimulation::Memory& kind, const std::vector<Trace>& memory,
                             const std::vector<double>& strength, int day, int answers, int horizon) {
    std::vector<std::pair<double, int>> gains;
    for (int w = 0; w < static_cast<int>(memory.size()); ++w) {
        const Trace& m = memory[static_cast<size_t>(w)];
        // Unmet words and words already answered today are not candidates, matching the words Play
        // skips.
        if (m.last < 0 || m.last >= day)
            continue;
        const double p = Recall(kind, m, day);
        Trace right = m, wrong = m;
        Strengthen(kind, right, strength[static_cast<size_t>(w)], p, true, day);
        Strengthen(kind, wrong, strength[static_cast<size_t>(w)], p, false, day);
        // The expected mean recall after a review weights the right and wrong outcomes by p; the
        // gain is that figure minus the mean recall with no review.
        const double reviewed = p * MeanRecallAhead(kind, right, day, horizon) + (1 - p) * MeanRecallAhead(kind, wrong, day, horizon);
        gains.emplace_back(reviewed - MeanRecallAhead(kind, m, day, horizon), w);
    }
    // n is the smaller of the candidate count and answers, with a negative answers count treated
    // as 0.
    const auto n = static_cast<std::ptrdiff_t>(std::min(gains.size(), static_cast<size_t>(std::max(answers, 0))));
    std::partial_sort(gains.begin(), gains.begin() + n, gains.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    std::vector<int> picked;
    for (std::ptrdiff_t k = 0; k < n; ++k)
        picked.push_back(gains[static_cast<size_t>(k)].second);
    return picked;
}

// A schedule told the memory's laws and the strength of each word, which it follows answer by
// answer as the child's own memory does (the same when the strengths are the true ones).
ReviewSimulation::Scheduler Told(const ReviewSimulation::Memory& kind, std::vector<double> strength, int horizon) {
    // Held in shared pointers so both closures read and update the same traces and strengths.
    auto memory = std::make_shared<std::vector<Trace>>(strength.size());
    auto strengths = std::make_shared<std::vector<double>>(std::move(strength));
    return {[kind, memory, strengths](int word, bool right, int day) {
                Trace& m = (*memory)[static_cast<size_t>(word)];
                const double s = (*strengths)[static_cast<size_t>(word)];
                // The first answer sets the word up exactly as Play introduces it; later ones
                // strengthen it with the recall this copy predicts, which matches the child's when
                // the strengths are the true ones.
                if (m.last < 0) {
                    m.tau0 = m.tau = 1.5 * s;
                    m.last = day;
                } else {
                    Strengthen(kind, m, s, Recall(kind, m, day), right, day);
                }
            },
            [kind, memory, strengths, horizon](int day, int answers) {
                return ToldReviews(kind, *memory, *strengths, day, answers, horizon);
            }};
}

// Every word as strong as the child's average word.
std::vector<double> Averaged(const std::vector<double>& strength) {
    const double sum = std::accumulate(strength.begin(), strength.end(), 0.0);
    // The max with 1 keeps an empty list from dividing by zero; the result is then empty anyway.
    return std::vector<double>(strength.size(), sum / static_cast<double>(std::max<size_t>(strength.size(), 1)));
}

// A uniform number in [0, 1) for a child's nth review of a word: the same for every schedule.
double Draw(int child, int word, int nth) {
    // Child, word and review index fall into separate bit ranges, so distinct triples give
    // distinct inputs while word and nth stay below 2^20; the steps below then mix the bits.
    std::uint64_t x = (static_cast<std::uint64_t>(child) << 40) ^ (static_cast<std::uint64_t>(word) << 20) ^
                      static_cast<std::uint64_t>(nth);
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    // The top 53 bits divided by 2^53 give a double in [0, 1).
    return static_cast<double>(x >> 11) / 9007199254740992.0;
}

// The words with a due day on or before day, in the order the rule plays them.
std::vector<int> DueWords(const std::vector<int>& dueDay, const std::vector<int>& rank, int day, int answers,
                          bool highestFirst) {
    std::vector<int> due;
    for (int w = 0; w < static_cast<int>(dueDay.size()); ++w) {
        // A due day of -1 marks a word never answered, which is never due.
        if (dueDay[w] >= 0 && dueDay[w] <= day)
            due.push_back(w);
    }
    // stable_sort keeps ascending word index among equal ranks.
    std::stable_sort(due.begin(), due.end(), [&rank, highestFirst](int a, int b) {
        return highestFirst ? rank[a] > rank[b] : rank[a] < rank[b];
    });
    // Trimmed to answers; a negative count gives an empty list.
    if (static_cast<int>(due.size()) > answers)
        due.resize(static_cast<size_t>(std::max(answers, 0)));
    return due;
}

} // namespace

std::vector<int> ReviewSimulation::Checkpoints() const {
    // Example: 120 days give checkpoints 60 and 120.
    return {settings.days / 2, settings.days};
}

ReviewSimulation::Outcome ReviewSimulation::Run(const SchedulerFactory& factory) const {
    return Play(factory, 0, true);
}

ReviewSimulation::Outcome ReviewSimulation::RunTold(int horizon, bool eachWord) const {
    // A null factory makes Play use the told schedule; horizon is clamped to at least 1.
    return Play(nullptr, std::max(horizon, 1), eachWord);
}

ReviewSimulation::Outcome ReviewSimulation::Play(const SchedulerFactory& factory, int horizon, bool eachWord) const {
    const Memory& kind = settings.memory;
    const std::vector<int> checkpoints = Checkpoints();
    Outcome outcome;
    outcome.retention.assign(checkpoints.size(), 0.0);
    std::vector<double> met(checkpoints.size(), 0.0);
    for (int child = 0; child < settings.children; ++child) {
        // Seeded by the child's index, and the strengths are drawn before any scheduler runs, so
        // every schedule gets the same children.
        std::mt19937 rng(static_cast<unsigned>(1000 + child));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::normal_distribution<double> normal(0.0, 1.0);
        // Ability is uniform in 1 ± abilitySpread.
        const double ability = 1 + kind.abilitySpread * (2 * unit(rng) - 1);
        std::vector<double> strength(static_cast<size_t>(settings.words));
        for (double& s : strength) {
            const double difficulty = kind.lognormal ? std::exp(kind.difficultySpread * normal(rng))
                                                     : 1.25 + kind.difficultySpread * (2 * unit(rng) - 1);
            // Difficulty is floored at 0.05 to keep strength finite; for example ability 1.2 and
            // difficulty 0.8 give strength 1.5.
            s = ability / std::max(difficulty, 0.05);
        }
        std::vector<Trace> memory(static_cast<size_t>(settings.words));
        // With no factory, Told gets the true strengths, or their average when eachWord is false.
        Scheduler scheduler = factory ? factory(settings.words) : Told(kind, eachWord ? strength : Averaged(strength), horizon);
        int introduced = 0;
        size_t next = 0;
        for (int day = 0; day <= settings.days; ++day) {
            // Retention is measured at the start of a checkpoint day, before that day's answers.
            if (next < checkpoints.size() && day == checkpoints[next]) {
                for (int w = 0; w < introduced; ++w)
                    outcome.retention[next] += Recall(kind, memory[static_cast<size_t>(w)], day);
                // met counts the words met, summed over children, as the divisor for the average.
                met[next++] += introduced;
            }
            // The last day only measures; in each 7-day week the last skipDays days are skipped,
            // so skipDays 2 skips days 5 and 6.
            if (day == settings.days || day % 7 >= 7 - kind.skipDays)
                continue;
            int answers = 0;
            // New words take answers first, at most newPerDay and never more than answersPerDay,
            // and each one reaches the scheduler as a right answer.
            for (; answers < std::min(settings.newPerDay, settings.answersPerDay) && introduced < settings.words;
                 ++answers, ++introduced) {
                Trace& m = memory[static_cast<size_t>(introduced)];
                m.tau0 = m.tau = 1.5 * strength[static_cast<size_t>(introduced)];
                m.last = day;
                scheduler.answer(introduced, true, day);
            }
            // The reviews get whatever answers the new words left over.
            const int left = settings.answersPerDay - answers;
            for (const int w : scheduler.reviews(day, left)) {
                Trace& m = memory[static_cast<size_t>(w)];
                if (m.last < 0 || m.last == day)
                    continue; // a word not met yet, or met today: no review, and no answer spent
                const double p = Recall(kind, m, day);
                // A child's nth review of a word draws the same number under every schedule, so
                // schedules differ only in which words they review and when.
                const bool right = Draw(child, w, m.reviews++) < p;
                Strengthen(kind, m, strength[static_cast<size_t>(w)], p, right, day);
                scheduler.answer(w, right, day);
                ++outcome.reviews;
            }
        }
    }
    for (size_t c = 0; c < checkpoints.size(); ++c)
        outcome.retention[c] /= std::max(met[c], 1.0);
    return outcome;
}

ReviewSimulation::SchedulerFactory ReviewSimulation::Ours() {
    return [](int words) {
        // One State holds the learner and every word's memory for both closures.
        struct State {
            std::vector<ReviewSchedule::Memory> memories;
            ReviewSchedule::Learner learner;
        };
        auto state = std::make_shared<State>();
        state->memories.resize(static_cast<size_t>(words));
        return Scheduler{[state](int word, bool right, int day) {
                             ReviewSchedule::Review(state->memories[static_cast<size_t>(word)], state->learner, right, day);
                         },
                         [state](int day, int answers) {
                             std::vector<int> picked;
                             // DayReviews yields size_t indices, which are narrowed to the int
                             // word numbers the simulation uses.
                             for (const size_t w : ReviewSchedule::DayReviews(state->memories, state->learner, day, answers))
                                 picked.push_back(static_cast<int>(w));
                             return picked;
                         }};
    };
}

ReviewSimulation::SchedulerFactory ReviewSimulation::Leitner(Overfull rule) {
    return [rule](int words) {
        static const int Intervals[] = {1, 2, 4, 7, 14, 30, 60};
        // Box -1 marks a word never answered, so its first answer puts it in box 0 whether right
        // or wrong, due the next day.
        auto box = std::make_shared<std::vector<int>>(static_cast<size_t>(words), -1);
        auto dueDay = std::make_shared<std::vector<int>>(static_cast<size_t>(words), -1);
        return Scheduler{[box, dueDay](int word, bool right, int day) {
                             int& b = (*box)[static_cast<size_t>(word)];
                             // Example: a right answer from box 3 moves the word to box 4, due 14
                             // days later; box 6 stays at 60 days.
                             b = right ? std::min(b + 1, 6) : 0;
                             (*dueDay)[static_cast<size_t>(word)] = day + Intervals[b];
                         },
                         [rule, box, dueDay](int day, int answers) {
                             // Least overdue first: the latest due day first.
                             if (rule == Overfull::HighestBox)
                                 return DueWords(*dueDay, *box, day, answers, true);
                             // For the other two rules the due day itself is the rank: EarliestDue
                             // sorts ascending and LeastOverdue descending.
                             return DueWords(*dueDay, *dueDay, day, answers, rule == Overfull::LeastOverdue);
                         }};
    };
}

ReviewSimulation::SchedulerFactory ReviewSimulation::Sm2() {
    return [](int words) {
        struct Card {
            double ease = 2.5; // grades 3 and 5 would move it
            int repetitions = 0;
            int interval = 0;
        };
        auto cards = std::make_shared<std::vector<Card>>(static_cast<size_t>(words));
        // -1 until the first answer, so unmet cards are never due.
        auto dueDay = std::make_shared<std::vector<int>>(static_cast<size_t>(words), -1);
        return Scheduler{[cards, dueDay](int word, bool right, int day) {
                             Card& c = (*cards)[static_cast<size_t>(word)];
                             // Grade 4 leaves the ease as it is; a grade below 3 starts the repetitions again
                             // and leaves it too.
                             c.repetitions = right ? c.repetitions + 1 : 0;
                             // The interval is 1 after the first right answer or a lapse, 6 after
                             // the second, then the previous interval times the fixed ease,
                             // rounded: 6, 15, 38 days.
                             c.interval = c.repetitions <= 1 ? 1 : c.repetitions == 2 ? 6 : static_cast<int>(std::lround(c.interval * c.ease));
                             (*dueDay)[static_cast<size_t>(word)] = day + c.interval;
                         },
                         [dueDay](int day, int answers) { return DueWords(*dueDay, *dueDay, day, answers, false); }};
    };
}
