// Dealing the card-matching board builds a picture card and a spelling card for every word of the
// unit; decoding and scaling the pictures once is the floor.
#include "PictureWords.h"
#include "RatioReporter.h"

#include "games/UC_FFK.h"

namespace {

constexpr int DealWords = 50;

void BM_Deal50Words(benchmark::State& state) {
    PictureWords::Of(DealWords);
    UC_FFK board;
    for (auto _ : state) {
        board.StartGame();
        benchmark::DoNotOptimize(board.CardCount());
    }
}
BENCHMARK(BM_Deal50Words)->Unit(benchmark::kMillisecond);

void BM_DealPicturesFloor(benchmark::State& state) {
    const QStringList& pictures = PictureWords::Of(DealWords).pictures;
    for (auto _ : state)
        DecodeAndScale(pictures, UC_FFK::SlotRect(0).size());
}
BENCHMARK(BM_DealPicturesFloor)->Unit(benchmark::kMillisecond);

const bool declared = [] {
    RatioReporter::Declare("deal_50_words_vs_floor", "BM_Deal50Words", "BM_DealPicturesFloor");
    return true;
}();

} // namespace
