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

// A named schedule to run against the same simulated children; the name is printed as the winning
// baseline when its retention is highest at a checkpoint.
struct Contender {
    const char* name;
    ReviewSimulation::SchedulerFactory factory;
};

// Four baselines: Leitner boxes under each of the three rules for an overfull day, plus SM-2.
// Adding one here enters it into every case's best-baseline choice without any other change.
std::vector<Contender> Baselines() {
    using R = ReviewSimulation;
    return {{"leitner-earliest-due", R::Leitner(R::Overfull::EarliestDue)},
            {"leitner-least-overdue", R::Leitner(R::Overfull::LeastOverdue)},
            {"leitner-highest-box", R::Leitner(R::Overfull::HighestBox)},
            {"sm2", R::Sm2()}};
}

// The memories of the panel, fixed before the schedule was tuned.
std::vector<ReviewSimulation::Memory> Panel() {
    // The unchanged default memory. The command-line help calls the defaults exponential
    // forgetting, uniform difficulty and no skipped days.
    ReviewSimulation::Memory exponential;
    // Each variant is copied from a base memory and changes one or two fields, so memories differ
    // only in what is set here.
    ReviewSimulation::Memory power1 = exponential;
    power1.name = "power-1";
    power1.power = true;
    power1.exponent = 1;
    // Copied from power1 rather than from the exponential memory, so it keeps power forgetting and
    // changes only the exponent.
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
    // Six memories. The panel run crosses each with three budgets, which gives eighteen cases.
    return {exponential, power1, power03, spacing, lognormal, skipping};
}

// Ours / best baseline per checkpoint; with a horizon, the same for the schedule told the memory.
struct Ratios {
    // One entry per checkpoint per case, in print order. told stays empty unless a horizon was
    // given.
    std::vector<double> ours, told;
};

// Runs one memory at one budget and prints its rows.
Ratios RunCase(const ReviewSimulation::Settings& settings, int toldHorizon, bool toldEachWord) {
    // Every contender runs against this one simulation, so all of them share its children, budget
    // and new-word order.
    const ReviewSimulation simulation(settings);
    const std::vector<int> checkpoints = simulation.Checkpoints();
    // Starting at -1 lets the first baseline's retention, never negative, take each checkpoint.
    std::vector<std::pair<double, const char*>> best(checkpoints.size(), {-1.0, ""});
    // Keeps the highest retention per checkpoint over all baselines, with its name. Different
    // baselines may win different checkpoints.
    for (const Contender& baseline : Baselines()) {
        const ReviewSimulation::Outcome outcome = simulation.Run(baseline.factory);
        for (size_t c = 0; c < checkpoints.size(); ++c)
            best[c] = std::max(best[c], std::make_pair(outcome.retention[c], baseline.name));
    }
    const ReviewSimulation::Outcome ours = simulation.Run(ReviewSimulation::Ours());
    // Runs only with a positive horizon. Otherwise the empty outcome is never indexed, because
    // each use below is guarded by the same test.
    const ReviewSimulation::Outcome told = toldHorizon > 0 ? simulation.RunTold(toldHorizon, toldEachWord) : ReviewSimulation::Outcome{};
    Ratios ratios;
    for (size_t c = 0; c < checkpoints.size(); ++c) {
        // Above 1 means ours kept more than the best baseline: 0.62 kept against 0.60 gives 1.033.
        ratios.ours.push_back(ours.retention[c] / best[c].first);
        std::printf("%-16s %7d %5d   %-22s %6.3f   %6.3f   %6.3f", settings.memory.name.c_str(), settings.answersPerDay,
                    checkpoints[c], best[c].second, best[c].first, ours.retention[c], ratios.ours.back());
        if (toldHorizon > 0) {
            ratios.told.push_back(told.retention[c] / best[c].first);
            std::printf("   %6.3f", ratios.told.back());
        }
        std::printf("\n");
        // Flushed per row so that results show while the remaining cases, which can run long, are
        // still simulating.
        std::fflush(stdout);
    }
    return ratios;
}

void PrintHeader(int toldHorizon) {
    std::printf("%-16s %7s %5s   %-22s %6s   %6s   %6s", "memory", "answers", "day", "best baseline", "kept", "ours", "ratio");
    // The extra "told" argument is ignored when the format has no conversion, so one call serves
    // both layouts.
    std::printf(toldHorizon > 0 ? "   %6s\n" : "\n", "told");
}

// Prints nothing for an empty list, so the told lines appear only when a horizon was given.
void PrintSummary(const std::vector<double>& ratios, const char* prefix) {
    if (ratios.empty())
        return;
    double logSum = 0;
    for (const double r : ratios)
        logSum += std::log(r);
    // Geometric mean of the ratios, so a gain and an equal loss cancel: 0.9 and 1.1 give exp((ln
    // 0.9 + ln 1.1) / 2) = 0.995.
    std::printf("ratio %sretention_vs_best_leitner %.3f\n", prefix, std::exp(logSum / static_cast<double>(ratios.size())));
    // The single worst checkpoint over all cases, so one bad memory or budget is not hidden by the
    // mean.
    std::printf("ratio worst_%sretention_vs_best_leitner %.3f\n", prefix, *std::min_element(ratios.begin(), ratios.end()));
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
        {QStringLiteral("told"), QStringLiteral("Also a schedule told the simulated memory, choosing by the mean recall "
                                                "a review adds over N days (a ceiling, not a contender)."), QStringLiteral("N")},
        {QStringLiteral("told-average-word"), QStringLiteral("The told schedule is not told which words are hard: it "
                                                             "takes every word for the child's average word.")},
    };
    parser.addOptions(options);
    // Handles --help and rejects unknown options before any simulation starts.
    parser.process(app);

    ReviewSimulation::Settings settings;
    if (parser.isSet(QStringLiteral("children")))
        settings.children = parser.value(QStringLiteral("children")).toInt();
    if (parser.isSet(QStringLiteral("days")))
        settings.days = std::max(2, parser.value(QStringLiteral("days")).toInt());
    if (parser.isSet(QStringLiteral("new-per-day")))
        settings.newPerDay = parser.value(QStringLiteral("new-per-day")).toInt();
    // Checked before any run: without children or new words there is nothing to retain.
    if (settings.children < 1 || settings.newPerDay < 1) {
        std::fprintf(stderr, "review_tournament: the children and the new words a day must be above 0.\n");
        return 2;
    }
    // An absent or non-numeric --told reads as 0, which turns the told schedule and its column
    // off.
    const int told = parser.value(QStringLiteral("told")).toInt();
    // By default the told schedule knows each word's difficulty. The flag restricts it to the
    // child's average word.
    const bool toldEachWord = !parser.isSet(QStringLiteral("told-average-word"));
    Ratios ratios;
    const QStringList memoryOptions = {QStringLiteral("memory"), QStringLiteral("exponent"), QStringLiteral("spacing"),
                                       QStringLiteral("difficulty"), QStringLiteral("difficulty-spread"),
                                       QStringLiteral("ability-spread"), QStringLiteral("skip-days"),
                                       QStringLiteral("answers-per-day")};
    // Any one of these options switches to single-memory mode with defaults for the rest. Setting
    // only --answers-per-day runs the default memory at that budget instead of the panel.
    const bool ownMemory = std::any_of(memoryOptions.begin(), memoryOptions.end(),
                                       [&parser](const QString& name) { return parser.isSet(name); });
    if (ownMemory) {
        ReviewSimulation::Memory& m = settings.memory;
        m.name = "own";
        // Any value other than "power" leaves exponential forgetting; misspellings are caught by
        // the kindsKnown check below.
        m.power = parser.value(QStringLiteral("memory")) == QStringLiteral("power");
        m.exponent = parser.isSet(QStringLiteral("exponent")) ? parser.value(QStringLiteral("exponent")).toDouble() : 1.0;
        m.spacing = parser.value(QStringLiteral("spacing")).toDouble();
        m.lognormal = parser.value(QStringLiteral("difficulty")) == QStringLiteral("lognormal");
        // The default depends on the distribution, because the same option is a half width for
        // uniform and a sigma for lognormal.
        m.difficultySpread = parser.isSet(QStringLiteral("difficulty-spread"))
                                 ? parser.value(QStringLiteral("difficulty-spread")).toDouble()
                                 : (m.lognormal ? 0.7 : 0.75);
        if (parser.isSet(QStringLiteral("ability-spread")))
            m.abilitySpread = parser.value(QStringLiteral("ability-spread")).toDouble();
        // Clamped to 0..6 so that at least one day a week has study.
        m.skipDays = std::clamp(parser.value(QStringLiteral("skip-days")).toInt(), 0, 6);
        if (parser.isSet(QStringLiteral("answers-per-day")))
            settings.answersPerDay = parser.value(QStringLiteral("answers-per-day")).toInt();
        const QString memory = parser.value(QStringLiteral("memory"));
        const QString difficulty = parser.value(QStringLiteral("difficulty"));
        // An absent kind is accepted as the default. A given kind must be one of the two names;
        // for example, "power" passes through m.power.
        const bool kindsKnown = (memory.isEmpty() || memory == QStringLiteral("exponential") || m.power) &&
                                (difficulty.isEmpty() || difficulty == QStringLiteral("uniform") || m.lognormal);
        if (!kindsKnown || m.exponent <= 0 || settings.answersPerDay < 1) {
            std::fprintf(stderr, "review_tournament: --memory is exponential or power, --difficulty uniform or "
                                 "lognormal; the exponent and the answers a day must be above 0.\n");
            return 2;
        }
        PrintHeader(told);
        ratios = RunCase(settings, told, toldEachWord);
    } else {
        PrintHeader(told);
        for (const ReviewSimulation::Memory& memory : Panel()) {
            for (const int budget : {20, 40, 80}) {
                // settings is shared across cases, so the memory and budget are set afresh before
                // each run.
                settings.memory = memory;
                settings.answersPerDay = budget;
                const Ratios r = RunCase(settings, told, toldEachWord);
                // Appends every checkpoint of every case, so the summary covers the whole panel:
                // 18 cases times the checkpoints of each.
                ratios.ours.insert(ratios.ours.end(), r.ours.begin(), r.ours.end());
                ratios.told.insert(ratios.told.end(), r.told.begin(), r.told.end());
            }
        }
    }
    PrintSummary(ratios.ours, "");
    PrintSummary(ratios.told, "told_");
    return 0;
}
