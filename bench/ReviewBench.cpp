/*
 * Times three steps over one synthetic answer history: reading the file's bytes, loading it into
 * an AnswerHistory, and loading it and then building a ReviewSchedule for now. The history is
 * written once into a temporary folder, and every benchmark points DataPaths at that folder first.
 * The load-versus-read ratio is declared for RatioReporter.
 */
#include "RatioReporter.h"

#include "core/DataPaths.h"
#include "model/AnswerHistory.h"
#include "model/ReviewSchedule.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

// Three years of daily practice: about 200,000 answers over 1,300 words.
QTemporaryDir& HistoryFolder() {
    // Static, so the folder and its file last for the whole process and are written only once.
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        QDir(dir.path()).mkpath(QStringLiteral("usrdat"));
        QFile file(dir.filePath(QStringLiteral("usrdat/History-1.txt")));
        file.open(QIODevice::WriteOnly);
        // A fixed seed gives the same history on every run, so timings compare across runs.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> word(0, 1299);
        QByteArray text;
        qint64 time = 1700000000;
        for (int i = 0; i < 200000; ++i) {
            // Each answer comes 1 to 480 seconds after the previous one.
            time += 1 + static_cast<qint64>(rng() % 480);
            // Each line holds the time, WORD plus an index from 0 to 1299, a value from 0 to 6,
            // and 1 with a chance of three in four, otherwise 0.
            text += QByteArray::number(time) + " WORD" + QByteArray::number(word(rng)) + ' ' +
                    QByteArray::number(static_cast<int>(rng() % 7)) + ' ' + ((rng() % 4) ? '1' : '0') + '\n';
        }
        file.write(text);
        written = true;
    }
    // Reset on every call, not just the first, so each benchmark reads from this folder whatever
    // paths were set before.
    DataPaths::AppPath = dir.path();
    DataPaths::UserPath.clear();
    return dir;
}

void BM_HistoryRead(benchmark::State& state) {
    QFile file(HistoryFolder().filePath(QStringLiteral("usrdat/History-1.txt")));
    for (auto _ : state) {
        // Opened and closed inside the loop so each iteration includes opening the file.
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
        // Built against the current time, so the due count depends on when the bench runs; only
        // the elapsed time is measured.
        schedule.Build(history, QDateTime::currentSecsSinceEpoch());
        benchmark::DoNotOptimize(schedule.DueCount(ReviewSchedule::Today()));
    }
}
BENCHMARK(BM_HistoryLoadAndSchedule)->Unit(benchmark::kMillisecond);

const bool Declared = [] {
    RatioReporter::Declare("history_load_vs_read", "BM_HistoryLoad", "BM_HistoryRead");
    return true;
}();

} // namespace
