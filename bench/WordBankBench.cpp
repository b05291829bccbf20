/*
 * Benchmarks the word bank's reading, first use of a course, and saving, each against a floor. A
 * floor does only the file reading, or the scrambling and writing, that the real operation cannot
 * avoid. Two 30,000-word installs, with 30 and 300 courses, are built once on first use and shared
 * by every benchmark. Benchmarks that need a current learner and dictionary set them up through
 * Prepare and reset the program state afterwards. The ratios of each operation to its floor, and
 * of 30 to 300 courses, are registered when the program starts.
 */
#include "BenchData.h"
#include "RatioReporter.h"

#include "core/ModuleCrpt.h"
#include "model/ModuleDB2.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"

#include <QStringList>

namespace {

// A 30,000-word dictionary with a word bank of the given number of courses of 8 × 10 × 12.
BenchData& Bank(int courses) {
    // Function-local statics: both banks are written once, on the first call from any benchmark.
    static BenchData small(30000, 0);
    static BenchData large(30000, 0);
    static bool written = false;
    if (!written) {
        small.WriteWordBank(30, 8, 10, 12);
        large.WriteWordBank(300, 8, 10, 12);
        written = true;
    }
    // Only exactly 30 selects the small bank; any other count selects the 300-course one.
    return courses == 30 ? small : large;
}

void Prepare(BenchData& data) {
    data.LoadDictionary(10000);
    // A fresh current user with ID 1 is needed by anything that reads or saves the learner's word
    // status.
    ModuleDB2::SetFreshCurrUser();
    ModuleDB2::CurrUser->userID = 1;
}

void BM_WordBankFloor(benchmark::State& state) {
    Bank(300).Activate();
    for (auto _ : state) {
        QStringList lines;
        // Only reads and decodes the lines, with no parsing: the floor for BM_LoadSeriesList.
        ModuleCrpt::ReadDataLines(CWordBank::FilePath(), lines);
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_WordBankFloor)->Unit(benchmark::kMillisecond);

void BM_LoadSeriesList(benchmark::State& state) {
    Bank(300).Activate();
    for (auto _ : state) {
        CWordBank bank;
        benchmark::DoNotOptimize(bank.LoadSeriesList());
    }
}
BENCHMARK(BM_LoadSeriesList)->Unit(benchmark::kMillisecond);

// The first use of the middle course of a bank; its content is put back after each parse.
void FirstUse(benchmark::State& state, int courses) {
    BenchData& data = Bank(courses);
    Prepare(data);
    CWordBank bank;
    bank.LoadSeriesList();
    CSeries* course = nullptr;
    bank.GetSeriesByIndex(courses / 2, course);
    const QString content = course->StoredContent();
    for (auto _ : state) {
        // Resetting the course and putting back its stored content makes every iteration parse as
        // a first use, not reuse the previous parse.
        course->Init(course->SeriesID);
        course->SetStoredContent(content);
        benchmark::DoNotOptimize(course->LoadStandardSeries());
    }
    // Clears the user and dictionary that Prepare set, so later benchmarks start without them.
    ModuleDB2::ResetProgramState();
}

void BM_FirstUse30(benchmark::State& state) {
    FirstUse(state, 30);
}
BENCHMARK(BM_FirstUse30)->Unit(benchmark::kMicrosecond);

void BM_FirstUse300(benchmark::State& state) {
    FirstUse(state, 300);
}
BENCHMARK(BM_FirstUse300)->Unit(benchmark::kMicrosecond);

// Writing the bytes of the word bank scrambled, the least any save must do.
void BM_SaveFloor(benchmark::State& state) {
    BenchData& data = Bank(300);
    data.Activate();
    QByteArray plain = data.ReadPlainBytes(QStringLiteral("usrdat/wordbank.cik"));
    const QString target = data.Path(QStringLiteral("tmp/floor.dat"));
    for (auto _ : state) {
        // Copied each iteration because Scramble changes the bytes in place.
        QByteArray bytes = plain;
        ModuleCrpt::Scramble(bytes);
        benchmark::DoNotOptimize(ModuleCrpt::WriteFileBytes(target, bytes));
    }
}
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond);

void BM_SaveSeriesList(benchmark::State& state) {
    BenchData& data = Bank(300);
    data.Activate();
    CWordBank bank;
    bank.LoadSeriesList();
    for (auto _ : state)
        benchmark::DoNotOptimize(bank.SaveSeriesList());
}
BENCHMARK(BM_SaveSeriesList)->Unit(benchmark::kMillisecond);

// The shutdown save: the learner's word status (10,000 words with levels) and the word bank.
void BM_ShutdownSave(benchmark::State& state) {
    BenchData& data = Bank(300);
    Prepare(data);
    CWordBank bank;
    bank.LoadSeriesList();
    for (auto _ : state) {
        ModuleDB2::CurrUser->SaveUserWordStatus();
        benchmark::DoNotOptimize(bank.SaveSeriesList());
    }
    ModuleDB2::ResetProgramState();
}
BENCHMARK(BM_ShutdownSave)->Unit(benchmark::kMillisecond);

void BM_ShutdownFloor(benchmark::State& state) {
    BenchData& data = Bank(300);
    Prepare(data);
    QByteArray bank = data.ReadPlainBytes(QStringLiteral("usrdat/wordbank.cik"));
    // The status text is encoded once, outside the loop, so the floor times only scrambling and
    // writing.
    QByteArray status = ModuleCrpt::EncodeText(QStringLiteral("@ursid - 1\n") +
                                               ModuleDB2::TheDictionary->GetAllWordStatus());
    const QString bankTarget = data.Path(QStringLiteral("tmp/floor.dat"));
    const QString statusTarget = data.Path(QStringLiteral("tmp/status.dat"));
    for (auto _ : state) {
        QByteArray a = bank;
        ModuleCrpt::Scramble(a);
        QByteArray b = status;
        ModuleCrpt::Scramble(b);
        benchmark::DoNotOptimize(ModuleCrpt::WriteFileBytes(bankTarget, a) &&
                                 ModuleCrpt::WriteFileBytes(statusTarget, b));
    }
    ModuleDB2::ResetProgramState();
}
BENCHMARK(BM_ShutdownFloor)->Unit(benchmark::kMillisecond);

// Runs during static initialisation, so the ratios are declared before main runs any benchmark.
const bool declared = [] {
    RatioReporter::Declare("load_series_list_vs_floor", "BM_LoadSeriesList", "BM_WordBankFloor");
    RatioReporter::Declare("first_use_30_vs_300_courses", "BM_FirstUse30", "BM_FirstUse300");
    RatioReporter::Declare("save_series_list_vs_floor", "BM_SaveSeriesList", "BM_SaveFloor");
    RatioReporter::Declare("shutdown_save_vs_floor", "BM_ShutdownSave", "BM_ShutdownFloor");
    return true;
}();

} // namespace
