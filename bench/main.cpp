/*
 * Starts Qt, with widgets when PELLIMOR_BENCH_WINDOWS is defined, then runs the selected
 * benchmarks through RatioReporter.
 */
#include "RatioReporter.h"

#ifdef PELLIMOR_BENCH_WINDOWS
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

int main(int argc, char** argv) {
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
