// The 今日复习 tile's count, the way the main menu asks for it at every layout, inside a GUI
// application, over a history of a million answers: cached, after an answer, and after signing in.
#include "RatioReporter.h"

#include "core/DataPaths.h"
#include "model/AnswerHistory.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "screens/TodaysReview.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

constexpr int Answers = 1000000;

// Four years of answers over 3,000 words, ending yesterday, for learner 1.
void MillionAnswers() {
    static QTemporaryDir dir;
    static bool written = false;
    DataPaths::AppPath = dir.path();
    DataPaths::UserPath.clear();
    ModuleDB2::SetFreshCurrUser();
    ModuleDB2::CurrUser->userID = 1;
    if (written)
        return;
    QDir(dir.path()).mkpath(QStringLiteral("usrdat"));
    QFile file(dir.filePath(QStringLiteral("usrdat/History-1.txt")));
    file.open(QIODevice::WriteOnly);
    std::mt19937 rng(11);
    const qint64 end = QDateTime::currentSecsSinceEpoch() - 86400;
    const qint64 step = 4 * 365 * 86400LL / Answers;
    QByteArray text;
    for (int i = 0; i < Answers; ++i)
        text += QByteArray::number(end - (Answers - i) * step) + " WORD" + QByteArray::number(rng() % 3000) + ' ' +
                QByteArray::number(static_cast<int>(rng() % 7)) + ' ' + ((rng() % 4) ? '1' : '0') + '\n';
    file.write(text);
    file.close();
    AnswerHistory().Load(1); // the snapshot, as after the first start
    written = true;
}

// Every layout of the main menu after the first.
void BM_ReviewTileLayout(benchmark::State& state) {
    MillionAnswers();
    TodaysReview::ForLearner();
    for (auto _ : state)
        benchmark::DoNotOptimize(TodaysReview::ForLearner().DueToday());
}
BENCHMARK(BM_ReviewTileLayout)->Unit(benchmark::kMillisecond);

// The first layout after an answer: the history changed, the count is worked out again.
void BM_ReviewTileAfterAnswer(benchmark::State& state) {
    MillionAnswers();
    for (auto _ : state) {
        state.PauseTiming();
        AnswerHistory::Append(1, QStringLiteral("WORD7"), 0, true, QDateTime::currentSecsSinceEpoch());
        state.ResumeTiming();
        benchmark::DoNotOptimize(TodaysReview::ForLearner().DueToday());
    }
}
BENCHMARK(BM_ReviewTileAfterAnswer)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first layout after signing in, with the state an earlier run kept.
void BM_ReviewTileSignIn(benchmark::State& state) {
    MillionAnswers();
    TodaysReview::ForLearner();
    for (auto _ : state) {
        state.PauseTiming();
        ModuleDB2::CurrUser->userID = 2; // another learner in between
        TodaysReview::ForLearner();
        ModuleDB2::CurrUser->userID = 1;
        state.ResumeTiming();
        benchmark::DoNotOptimize(TodaysReview::ForLearner().DueToday());
    }
}
BENCHMARK(BM_ReviewTileSignIn)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the history file's bytes: the floor of any work on it.
void BM_ReviewTileHistoryRead(benchmark::State& state) {
    MillionAnswers();
    QFile file(AnswerHistory::FilePath(1));
    for (auto _ : state) {
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll().size());
        file.close();
    }
}
BENCHMARK(BM_ReviewTileHistoryRead)->Unit(benchmark::kMillisecond);

const bool declared = [] {
    RatioReporter::Declare("review_tile_layout_vs_history_read", "BM_ReviewTileLayout", "BM_ReviewTileHistoryRead");
    RatioReporter::Declare("review_tile_sign_in_vs_history_read", "BM_ReviewTileSignIn/iterations:3", "BM_ReviewTileHistoryRead");
    RatioReporter::Declare("review_tile_after_answer_vs_history_read", "BM_ReviewTileAfterAnswer/iterations:5", "BM_ReviewTileHistoryRead");
    return true;
}();

} // namespace
