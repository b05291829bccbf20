// The review tournament: our schedule against Leitner boxes and SuperMemo 2 on simulated
// children, every schedule with the same answers a day and the same new words in the same order.
// Without options: the whole panel of memories and budgets. With options: one memory.
#include "ReviewSimulation.h"

#include <QCoreApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

struct Contender {
    const char* name;
    ReviewSimulation::SchedulerFactory factory;
};

std::vector<Contender> Baselines() {
    using R = ReviewSimulation;
    return {{"leitner-earliest-due", R::Leitner(R::Overfull::EarliestDue)},
            {"leitner-least-overdue", R::Leitner(R::Overfull::LeastOverdue)},
            {"leitner-highest-box", R::Leitner(R::Overfull::HighestBox)},
            {"sm2", R::Sm2()}};
}

// The memories of the panel, fixed before the schedule was tuned.
std::vector<ReviewSimulation::Memory> Panel() {
    ReviewSimulation::Memory exponential;
    ReviewSimulation::Memory power1 = exponential;
    power1.name = "power-1";
    power1.power = true;
    power1.exponent = 1;
    ReviewSimulation::Memory power03 = power1;
    power03.name = "power-0.3";
    power03.exponent = 0.3;
    ReviewSimulation::Memory spacing = exponential;
    spacing.name = "spacing-0.5";
    spacing.spacing = 0.5;
    ReviewSimulation::Memory lognormal = exponential;
    lognormal.name = "lognormal-0.7";
    lognormal.lognormal = true;
    lognormal.difficultySpread = 0.7;
    ReviewSimulation::Memory skipping = exponential;
    skipping.name = "skip-2-days";
    skipping.skipDays = 2;
    return {exponential, power1, power03, spacing, lognormal, skipping};
}

// Runs one memory at one budget and prints its rows; returns ours / best baseline per checkpoint.
std::vector<double> RunCase(const ReviewSimulation::Settings& settings) {
    const ReviewSimulation simulation(settings);
    const std::vector<int> checkpoints = simulation.Checkpoints();
    std::vector<std::pair<double, const char*>> best(checkpoints.size(), {-1.0, ""});
    for (const Contender& baseline : Baselines()) {
        const ReviewSimulation::Outcome outcome = simulation.Run(baseline.factory);
        for (size_t c = 0; c < checkpoints.size(); ++c)
            best[c] = std::max(best[c], std::make_pair(outcome.retention[c], baseline.name));
    }
    const ReviewSimulation::Outcome ours = simulation.Run(ReviewSimulation::Ours());
    std::vector<double> ratios;
    for (size_t c = 0; c < checkpoints.size(); ++c) {
        ratios.push_back(ours.retention[c] / best[c].first);
        std::printf("%-16s %7d %5d   %-22s %6.3f   %6.3f   %6.3f\n", settings.memory.name.c_str(), settings.answersPerDay,
                    checkpoints[c], best[c].second, best[c].first, ours.retention[c], ratios.back());
        std::fflush(stdout);
    }
    return ratios;
}

void PrintHeader() {
    std::printf("%-16s %7s %5s   %-22s %6s   %6s   %6s\n", "memory", "answers", "day", "best baseline", "kept", "ours", "ratio");
}

void PrintSummary(const std::vector<double>& ratios) {
    double logSum = 0;
    for (const double r : ratios)
        logSum += std::log(r);
    std::printf("ratio retention_vs_best_leitner %.3f\n", std::exp(logSum / static_cast<double>(ratios.size())));
    std::printf("ratio worst_retention_vs_best_leitner %.3f\n", *std::min_element(ratios.begin(), ratios.end()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Retention of simulated children: our review schedule against "
                                                    "the best of Leitner boxes (three rules for a full day) and SM-2."));
    parser.addHelpOption();
    const QList<QCommandLineOption> options = {
        {QStringLiteral("memory"), QStringLiteral("exponential or power forgetting (default exponential)."), QStringLiteral("kind")},
        {QStringLiteral("exponent"), QStringLiteral("Exponent k of the power law (default 1)."), QStringLiteral("X")},
        {QStringLiteral("spacing"), QStringLiteral("Spacing effect s; 0 = none (default 0)."), QStringLiteral("X")},
        {QStringLiteral("difficulty"), QStringLiteral("uniform or lognormal word difficulty (default uniform)."), QStringLiteral("kind")},
        {QStringLiteral("difficulty-spread"), QStringLiteral("Half width (uniform, default 0.75) or sigma (lognormal, default 0.7)."), QStringLiteral("X")},
        {QStringLiteral("ability-spread"), QStringLiteral("Children's ability 1 +- X (default 0.3)."), QStringLiteral("X")},
        {QStringLiteral("skip-days"), QStringLiteral("Days a week without study (default 0)."), QStringLiteral("N")},
        {QStringLiteral("answers-per-day"), QStringLiteral("Answers a day, new words included (default 40)."), QStringLiteral("N")},
        {QStringLiteral("new-per-day"), QStringLiteral("New words a day (default 10)."), QStringLiteral("N")},
        {QStringLiteral("days"), QStringLiteral("Days simulated; retention on the middle and last day (default 120)."), QStringLiteral("N")},
        {QStringLiteral("children"), QStringLiteral("Simulated children (default 100)."), QStringLiteral("N")},
    };
    parser.addOptions(options);
    parser.process(app);

    ReviewSimulation::Settings settings;
    if (parser.isSet(QStringLiteral("children")))
        settings.children = parser.value(QStringLiteral("children")).toInt();
    if (parser.isSet(QStringLiteral("days")))
        settings.days = std::max(2, parser.value(QStringLiteral("days")).toInt());
    if (parser.isSet(QStringLiteral("new-per-day")))
        settings.newPerDay = parser.value(QStringLiteral("new-per-day")).toInt();
    if (settings.children < 1 || settings.newPerDay < 1) {
        std::fprintf(stderr, "review_tournament: the children and the new words a day must be above 0.\n");
        return 2;
    }
    std::vector<double> ratios;
    const QStringList memoryOptions = {QStringLiteral("memory"), QStringLiteral("exponent"), QStringLiteral("spacing"),
                                       QStringLiteral("difficulty"), QStringLiteral("difficulty-spread"),
                                       QStringLiteral("ability-spread"), QStringLiteral("skip-days"),
                                       QStringLiteral("answers-per-day")};
    const bool ownMemory = std::any_of(memoryOptions.begin(), memoryOptions.end(),
                                       [&parser](const QString& name) { return parser.isSet(name); });
    if (ownMemory) {
        ReviewSimulation::Memory& m = settings.memory;
        m.name = "own";
        m.power = parser.value(QStringLiteral("memory")) == QStringLiteral("power");
        m.exponent = parser.isSet(QStringLiteral("exponent")) ? parser.value(QStringLiteral("exponent")).toDouble() : 1.0;
        m.spacing = parser.value(QStringLiteral("spacing")).toDouble();
        m.lognormal = parser.value(QStringLiteral("difficulty")) == QStringLiteral("lognormal");
        m.difficultySpread = parser.isSet(QStringLiteral("difficulty-spread"))
                                 ? parser.value(QStringLiteral("difficulty-spread")).toDouble()
                                 : (m.lognormal ? 0.7 : 0.75);
        if (parser.isSet(QStringLiteral("ability-spread")))
            m.abilitySpread = parser.value(QStringLiteral("ability-spread")).toDouble();
        m.skipDays = std::clamp(parser.value(QStringLiteral("skip-days")).toInt(), 0, 6);
        if (parser.isSet(QStringLiteral("answers-per-day")))
            settings.answersPerDay = parser.value(QStringLiteral("answers-per-day")).toInt();
        const QString memory = parser.value(QStringLiteral("memory"));
        const QString difficulty = parser.value(QStringLiteral("difficulty"));
        const bool kindsKnown = (memory.isEmpty() || memory == QStringLiteral("exponential") || m.power) &&
                                (difficulty.isEmpty() || difficulty == QStringLiteral("uniform") || m.lognormal);
        if (!kindsKnown || m.exponent <= 0 || settings.answersPerDay < 1) {
            std::fprintf(stderr, "review_tournament: --memory is exponential or power, --difficulty uniform or "
                                 "lognormal; the exponent and the answers a day must be above 0.\n");
            return 2;
        }
        PrintHeader();
        ratios = RunCase(settings);
    } else {
        PrintHeader();
        for (const ReviewSimulation::Memory& memory : Panel()) {
            for (const int budget : {20, 40, 80}) {
                settings.memory = memory;
                settings.answersPerDay = budget;
                const std::vector<double> r = RunCase(settings);
                ratios.insert(ratios.end(), r.begin(), r.end());
            }
        }
    }
    PrintSummary(ratios);
    return 0;
}
