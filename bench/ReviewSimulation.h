#pragma once

#include <functional>
#include <vector>

// Simulated children learning words under a review schedule, with the same daily number of
// answers. Their memory is not the scheduler's model: recall falls exponentially, p = exp(-t/τ),
// where the memory's time constant τ starts at 1.5·a/δ days (a: the child's ability, uniform in
// 0.7..1.3; δ: the word's difficulty, uniform in 0.5..2.0), grows after a recall by the factor
// 1.2 + 3·(a/δ)·(1 − p) (the harder the recall, the more it grows), and after a lapse falls to
// max(τ₀, 0.6·τ). The scheduler (FSRS-4.5) assumes power-law forgetting instead.
class ReviewSimulation {
public:
    struct Settings {
        int children = 1000;
        int words = 300;
        int days = 60;
        int newPerDay = 10;
    };
    struct Outcome {
        double retention = 0; // mean recall probability of every word on the last day
        long long reviews = 0; // answers to words already met
    };
    // What a schedule keeps per word, and how it answers "due today?" and takes an answer.
    struct Scheduler {
        std::function<void(int word, bool right, int day)> answer;
        std::function<std::vector<int>(int day)> due; // words due on day, most urgent first
    };
    using SchedulerFactory = std::function<Scheduler(int words)>;

    explicit ReviewSimulation(Settings settings) : settings(settings) {}

    // All children with dailyAnswers answers a day (new words first, then reviews).
    Outcome Run(const SchedulerFactory& factory, int dailyAnswers) const;

    // Our schedule, with the predicted recall at which a word falls due.
    static SchedulerFactory Fsrs(double desiredRecall);
    // Leitner boxes with Parley's default intervals: 1, 2, 4, 7, 14, 30 and 60 days; a lapse goes back to the first box.
    static SchedulerFactory Leitner();
    // No review at all: each word is met once.
    static SchedulerFactory NoReview();

private:
    Settings settings;
};
