#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual table, then one line "ratio <name> <value>" for each declared pair of
// benchmarks: the time of the first divided by the time of the second, both from this run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    static void Declare(const std::string& name, const std::string& numerator,
                        const std::string& denominator);
    // A figure measured otherwise (a share, a count): printed with the ratios as "<kind> <name> <value>".
    static void Figure(const std::string& kind, const std::string& name, double value);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Pair {
        std::string name, numerator, denominator;
    };
    static std::vector<Pair>& Pairs();
    static std::vector<std::string>& Figures();

    std::map<std::string, double> seconds;
};
