#pragma once

#include <functional>
#include <string>
#include <vector>

// Simulated children learning words under a review schedule. Their memory is not the scheduler's
// model: recall p after t days falls exponentially, p = exp(−t/τ), or as a power law,
// p = (1 + t/(kτ))^(−k) with exponent k; the time constant τ starts at 1.5·a/δ days (a: the
// child's ability, 1 ± the ability spread; δ: the word's difficulty, uniform in 1.25 ± the spread
// or log-normal with median 1 and the spread as σ), grows after a recall by the factor
// 1.2 + 3·(a/δ)·(1 − p)·(1 + s·ln(1 + t)) (the harder the recall, the more it grows; s: the
// spacing effect), and after a lapse falls to max(τ₀, 0.6·τ). Whether an answer is right is drawn
// from p with the same random numbers for every schedule.
class ReviewSimulation {
public:
    struct Memory {
        std::string name = "exponential";
        bool power = false;
        double exponent = 1;
        double spacing = 0;
        bool lognormal = false;
        double difficultySpread = 0.75; // uniform: half the width; log-normal: σ of ln δ
        double abilitySpread = 0.3;
        int skipDays = 0; // days a week without study
    };
    struct Settings {
        Memory memory;
        int children = 100;
        int words = 300;
        int days = 120;
        int newPerDay = 10;
        int answersPerDay = 40;
    };
    // Mean recall of every word met, on the checkpoint days (the middle and the last day).
    struct Outcome {
        std::vector<double> retention;
        long long reviews = 0;
    };
    // A schedule for one child: takes each answer, and names the day's reviews.
    struct Scheduler {
        std::function<void(int word, bool right, int day)> answer;
        std::function<std::vector<int>(int day, int answers)> reviews; // at most answers, in the order played
    };
    using SchedulerFactory = std::function<Scheduler(int words)>;

    explicit ReviewSimulation(Settings settings) : settings(std::move(settings)) {}

    std::vector<int> Checkpoints() const;
    Outcome Run(const SchedulerFactory& factory) const;
    // A schedule told the simulated memory itself, which no program can be: each day the words
    // whose review adds most to their mean recall over the next horizon days, expected over right
    // and wrong. How far a perfect model of the child would take the choice of reviews. Not told
    // each word's strength, it takes every word for the child's average one: how much of that
    // comes from knowing which words are hard.
    Outcome RunTold(int horizon, bool eachWord) const;

    // The program's own schedule.
    static SchedulerFactory Ours();
    // What Leitner boxes do on a day with more words due than answers.
    enum class Overfull { EarliestDue, LeastOverdue, HighestBox };
    // Leitner boxes with Parley's default intervals: 1, 2, 4, 7, 14, 30 and 60 days; a lapse goes back to the first box.
    static SchedulerFactory Leitner(Overfull rule);
    // SuperMemo 2 (right = grade 4, wrong = a grade below 3), the earliest due first.
    static SchedulerFactory Sm2();

private:
    // Run with the factory's schedule, or told the memory when there is no factory.
    Outcome Play(const SchedulerFactory& factory, int horizon, bool eachWord) const;

    Settings settings;
};
