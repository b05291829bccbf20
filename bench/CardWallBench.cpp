// The card wall builds a group of cards from the words' pictures; decoding and scaling those
// pictures is the floor the building is measured against.
#include "PictureWords.h"
#include "RatioReporter.h"

#include "model/ModuleDB2.h"
#include "screens/FormWordPicList.h"
#include "screens/Navigator.h"

namespace {

constexpr int GroupWords = 12;

void BuildGroup(benchmark::State& state, qint16 size) {
    PictureWords::Of(GroupWords);
    Navigator navigator;
    FormWordPicList wall(navigator);
    ModuleDB2::WordsPerGroup = size;
    for (auto _ : state) {
        wall.InitWordPicList();
        benchmark::DoNotOptimize(wall.CardCount());
    }
}

void BM_CardGroup12(benchmark::State& state) {
    BuildGroup(state, 12);
}
BENCHMARK(BM_CardGroup12)->Unit(benchmark::kMillisecond);

void BM_CardGroup4(benchmark::State& state) {
    BuildGroup(state, 4);
}
BENCHMARK(BM_CardGroup4)->Unit(benchmark::kMillisecond);

// The same twelve pictures read, decoded and scaled to the twelve-card size, and nothing else.
void BM_CardPicturesFloor(benchmark::State& state) {
    const QStringList& pictures = PictureWords::Of(GroupWords).pictures;
    for (auto _ : state)
        DecodeAndScale(pictures, QSize(192, 120));
}
BENCHMARK(BM_CardPicturesFloor)->Unit(benchmark::kMillisecond);

const bool declared = [] {
    RatioReporter::Declare("card_group_vs_floor", "BM_CardGroup12", "BM_CardPicturesFloor");
    RatioReporter::Declare("card_group_12_vs_4", "BM_CardGroup12", "BM_CardGroup4");
    return true;
}();

} // namespace
