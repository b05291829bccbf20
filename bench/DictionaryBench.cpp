/*
 * Times dictionary loading, lookups and status export, each against a floor that does the least
 * equivalent work, and declares their ratios to RatioReporter. Two installations, 30,000 and 3,000
 * words, are built lazily on first use. Both share the program's global data paths, so each
 * benchmark activates or loads its own installation before timing. The benchmarks that install
 * TheDictionary reset it afterwards, so later benchmarks start without one.
 */
#include "BenchData.h"
#include "RatioReporter.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "model/ClassDBdictionary.h"

#include <QStringBuilder>
#include <QStringList>

#include <random>

namespace {

BenchData& Large() {
    // Built on first call; the constructor activates it, so a later call to the other installation
    // moves the global paths away from it.
    static BenchData data(30000);
    return data;
}

BenchData& Small() {
    static BenchData data(3000);
    return data;
}

// The least any loader must do: read, descramble, decode and split both files.
void BM_DictionaryFloor(benchmark::State& state) {
    // Points StdDicPath and UsrDicPath at the large installation before they are read.
    Large().Activate();
    for (auto _ : state) {
        QStringList sys;
        QStringList usr;
        ModuleCrpt::ReadDataLines(DataPaths::StdDicPath, sys);
        ModuleCrpt::ReadDataLines(DataPaths::UsrDicPath, usr);
        benchmark::DoNotOptimize(sys.size() + usr.size());
    }
}
BENCHMARK(BM_DictionaryFloor)->Unit(benchmark::kMillisecond);

void BM_LoadSysDic(benchmark::State& state) {
    Large().Activate();
    for (auto _ : state) {
        // A new dictionary each iteration, so every iteration loads from scratch.
        ClassDBdictionary dic;
        benchmark::DoNotOptimize(dic.LoadSysDic());
    }
}
BENCHMARK(BM_LoadSysDic)->Unit(benchmark::kMillisecond);

void Lookups(benchmark::State& state, BenchData& data) {
    data.LoadDictionary(0);
    // A fixed seed and 10,000 draws from the written forms, so both sizes ask the same number of
    // words, and each of them is in the dictionary.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(data.WrittenForms().size()) - 1);
    QStringList asked;
    for (int i = 0; i < 10000; ++i)
        asked << data.WrittenForms().at(pick(rng));
    for (auto _ : state) {
        qsizetype found = 0;
        for (const QString& word : asked)
            found += ModuleDB2::TheDictionary->Chinese(word).size();
        benchmark::DoNotOptimize(found);
    }
    // Drops the dictionary so later benchmarks do not run against this one.
    ModuleDB2::TheDictionary.reset();
}

void BM_Lookup3000(benchmark::State& state) {
    Lookups(state, Small());
}
BENCHMARK(BM_Lookup3000)->Unit(benchmark::kMicrosecond);

void BM_Lookup30000(benchmark::State& state) {
    Lookups(state, Large());
}
BENCHMARK(BM_Lookup30000)->Unit(benchmark::kMicrosecond);

void BM_GetAllWordStatus(benchmark::State& state) {
    // Gives levels to the first 10,000 of the 30,000 keys, which BM_StatusFloor mirrors.
    Large().LoadDictionary(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ModuleDB2::TheDictionary->GetAllWordStatus().size());
    ModuleDB2::TheDictionary.reset();
}
BENCHMARK(BM_GetAllWordStatus)->Unit(benchmark::kMicrosecond);

// The same status text built from a plain vector of 30,000 records.
void BM_StatusFloor(benchmark::State& state) {
    struct Record {
        QString key;
        qint16 r1, r2;
    };
    std::vector<Record> records;
    const QStringList& keys = Large().Keys();
    // Same levels as LoadDictionary: keys below 10,000 get (1 + i % 9, i % 5), e.g. i = 9 gives
    // (1, 4); the rest get (0, 0) and are skipped in the loop.
    for (int i = 0; i < keys.size(); ++i)
        records.push_back({keys.at(i), static_cast<qint16>(i < 10000 ? 1 + i % 9 : 0),
                           static_cast<qint16>(i < 10000 ? i % 5 : 0)});
    for (auto _ : state) {
        QString text;
        for (const Record& r : records) {
            if (r.r1 == 0 && r.r2 == 0)
                continue;
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            // One "key#r1#r2" line per record with a nonzero level, newline-separated with no
            // trailing newline.
            text += r.key % QLatin1Char('#') % QString::number(r.r1) % QLatin1Char('#') %
                    QString::number(r.r2);
        }
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_StatusFloor)->Unit(benchmark::kMicrosecond);

// Runs during static initialisation and pairs each ratio name with two of this file's benchmarks.
const bool declared = [] {
    RatioReporter::Declare("load_sysdic_vs_floor", "BM_LoadSysDic", "BM_DictionaryFloor");
    RatioReporter::Declare("lookup_30000_vs_3000", "BM_Lookup30000", "BM_Lookup3000");
    RatioReporter::Declare("word_status_vs_floor", "BM_GetAllWordStatus", "BM_StatusFloor");
    return true;
}();

} // namespace
