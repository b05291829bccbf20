#include "RatioReporter.h"
#include "ReviewSimulation.h"

#include "core/DataPaths.h"
#include "model/AnswerHistory.h"
#include "model/ReviewSchedule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <optional>
#include <random>

namespace {

// Three years of daily practice: about 200,000 answers over 1,300 words.
QTemporaryDir& HistoryFolder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        QDir(dir.path()).mkpath(QStringLiteral("usrdat"));
        QFile file(dir.filePath(QStringLiteral("usrdat/History-1.txt")));
        file.open(QIODevice::WriteOnly);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> word(0, 1299);
        QByteArray text;
        qint64 time = 1700000000;
        for (int i = 0; i < 200000; ++i) {
            time += 1 + static_cast<qint64>(rng() % 480);
            text += QByteArray::number(time) + " WORD" + QByteArray::number(word(rng)) + ' ' +
                    QByteArray::number(static_cast<int>(rng() % 7)) + ' ' + ((rng() % 4) ? '1' : '0') + '\n';
        }
        file.write(text);
        written = true;
    }
    DataPaths::AppPath = dir.path();
    DataPaths::UserPath.clear();
    return dir;
}

void BM_HistoryRead(benchmark::State& state) {
    QFile file(HistoryFolder().filePath(QStringLiteral("usrdat/History-1.txt")));
    for (auto _ : state) {
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll().size());
        file.close();
    }
}
BENCHMARK(BM_HistoryRead)->Unit(benchmark::kMillisecond);

void BM_HistoryLoad(benchmark::State& state) {
    HistoryFolder();
    for (auto _ : state) {
        AnswerHistory history;
        history.Load(1);
        benchmark::DoNotOptimize(history.Answers().size());
    }
}
BENCHMARK(BM_HistoryLoad)->Unit(benchmark::kMillisecond);

void BM_HistoryLoadAndSchedule(benchmark::State& state) {
    HistoryFolder();
    for (auto _ : state) {
        AnswerHistory history;
        history.Load(1);
        ReviewSchedule schedule;
        schedule.Build(history);
        benchmark::DoNotOptimize(schedule.DueCount(ReviewSchedule::Today()));
    }
}
BENCHMARK(BM_HistoryLoadAndSchedule)->Unit(benchmark::kMillisecond);

// The fewest reviews with which our schedule reaches a retention: for each recall the schedule
// may aim at, the fewest daily answers that reach it, found by bisection (retention grows with
// the answers a day); null when none does within the budget.
std::optional<ReviewSimulation::Outcome> FewestReviewsReaching(const ReviewSimulation& simulation, double retention,
                                                               int budget) {
    std::optional<ReviewSimulation::Outcome> best;
    for (const double recall : {0.85, 0.9, 0.93, 0.95, 0.97}) {
        int low = 10;
        int high = budget;
        std::optional<ReviewSimulation::Outcome> reaching;
        while (low <= high) {
            const int mid = (low + high) / 2;
            const ReviewSimulation::Outcome tried = simulation.Run(ReviewSimulation::Fsrs(recall), mid);
            if (tried.retention >= retention) {
                reaching = tried;
                high = mid - 1;
            } else {
                low = mid + 1;
            }
        }
        if (reaching && (!best || reaching->reviews < best->reviews))
            best = reaching;
    }
    return best;
}

// Leitner's retention at day 60 with 40 answers a day, and what our schedule needs to reach it.
void BM_ReviewSimulation(benchmark::State& state) {
    const ReviewSimulation simulation({});
    for (auto _ : state) {
        constexpr int Budget = 40;
        const ReviewSimulation::Outcome leitner = simulation.Run(ReviewSimulation::Leitner(), Budget);
        const ReviewSimulation::Outcome ours = simulation.Run(ReviewSimulation::Fsrs(ReviewSchedule::DesiredRecall), Budget);
        const ReviewSimulation::Outcome none = simulation.Run(ReviewSimulation::NoReview(), Budget);
        const auto reaching = FewestReviewsReaching(simulation, leitner.retention, Budget);
        RatioReporter::Figure("retention", "leitner", leitner.retention);
        RatioReporter::Figure("retention", "schedule", ours.retention);
        RatioReporter::Figure("retention", "no_review", none.retention);
        RatioReporter::Figure("reviews", "leitner", static_cast<double>(leitner.reviews));
        RatioReporter::Figure("reviews", "schedule", static_cast<double>(ours.reviews));
        // Above 1 when our schedule cannot reach Leitner's retention with the same daily budget.
        RatioReporter::Figure("ratio", "reviews_vs_leitner",
                              reaching ? static_cast<double>(reaching->reviews) / static_cast<double>(leitner.reviews)
                                       : std::numeric_limits<double>::infinity());
    }
}
BENCHMARK(BM_ReviewSimulation)->Unit(benchmark::kSecond)->Iterations(1);

const bool Declared = [] {
    RatioReporter::Declare("history_load_vs_read", "BM_HistoryLoad", "BM_HistoryRead");
    return true;
}();

} // namespace
