/*
 * Collects declared benchmark pairs and extra figures in function-local statics, so registrations
 * made at namespace scope in the bench files can run before main. ReportRuns records the fastest
 * real time per iteration for each benchmark name. Finalize prints the console table first, then
 * each pair's ratio, then every figure.
 */
#include "RatioReporter.h"

#include <cstdio>

std::vector<RatioReporter::Pair>& RatioReporter::Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

void RatioReporter::Declare(const std::string& name, const std::string& numerator,
                            const std::string& denominator) {
    Pairs().push_back({name, numerator, denominator});
}

std::vector<std::string>& RatioReporter::Figures() {
    static std::vector<std::string> figures;
    return figures;
}

void RatioReporter::Figure(const std::string& kind, const std::string& name, double value) {
    char line[256];
    // Lines longer than 255 characters are cut short by snprintf.
    std::snprintf(line, sizeof line, "%s %s %.3f", kind.c_str(), name.c_str(), value);
    Figures().push_back(line);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    // With repetitions the fastest one counts: other load on the machine only ever adds time.
    for (const Run& run : runs) {
        // Aggregate rows and runs with no iterations are skipped; the latter would divide by zero.
        if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
            continue;
        const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
        const auto known = seconds.find(run.benchmark_name());
        // Example: repetitions of 2.1 ms and 1.9 ms leave 1.9 ms for that name.
        if (known == seconds.end() || perIteration < known->second)
            seconds[run.benchmark_name()] = perIteration;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const Pair& p : Pairs()) {
        const auto n = seconds.find(p.numerator);
        const auto d = seconds.find(p.denominator);
        // A pair whose benchmark did not run, for instance because a filter left it out, prints
        // nothing.
        if (n == seconds.end() || d == seconds.end() || d->second <= 0)
            continue;
        // Example: 12 ms over 3 ms prints "ratio <name> 4.000".
        std::printf("ratio %s %.3f\n", p.name.c_str(), n->second / d->second);
    }
    for (const std::string& figure : Figures())
        std::printf("%s\n", figure.c_str());
    std::fflush(stdout);
}
