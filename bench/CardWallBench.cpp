// The card wall builds a group of cards from the words' pictures; decoding and scaling those
// pictures is the floor the building is measured against.
#include "RatioReporter.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ModuleDB2.h"
#include "screens/FormWordPicList.h"
#include "screens/Navigator.h"

#include <QImage>
#include <QPixmap>

namespace {

constexpr int GroupWords = 12;

// Twelve words of the default installation that have a picture, as the current unit.
struct PictureUnit {
    PictureUnit() {
        DataPaths::AppPath = QStringLiteral(PELLIMOR_INSTALL_DIR);
        DataPaths::InitDataPaths();
        ModuleDB2::SetFreshCurrUser();
        ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
        ModuleDB2::TheDictionary->LoadSysDic();
        QStringList words;
        ModuleDB2::TheDictionary->ADDAllWordToList(words);
        for (const QString& written : words) {
            CWord* word = ModuleDB2::TheDictionary->FindWord(ModulePubFunc::WordKey(written));
            CWord* added = nullptr;
            if (word && ModulePubFunc::FileExists(word->SysPicPath()) && unit.AddWord(written, added, QString()))
                pictures << word->SysPicPath();
            if (unit.WordNum() == GroupWords)
                break;
        }
        ModuleDB2::CurrUnit = &unit;
    }
    ClassUnit unit;
    QStringList pictures;
};

PictureUnit& Unit() {
    static PictureUnit unit;
    return unit;
}

void BuildGroup(benchmark::State& state, qint16 size) {
    Unit();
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
    const QStringList& pictures = Unit().pictures;
    for (auto _ : state) {
        for (const QString& path : pictures) {
            QByteArray bytes;
            ModuleCrpt::ReadFileBytes(path, bytes);
            ModuleCrpt::Scramble(bytes);
            const QPixmap picture = QPixmap::fromImage(QImage::fromData(bytes));
            benchmark::DoNotOptimize(
                picture.scaled(QSize(192, 120), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).cacheKey());
        }
    }
}
BENCHMARK(BM_CardPicturesFloor)->Unit(benchmark::kMillisecond);

const bool declared = [] {
    RatioReporter::Declare("card_group_vs_floor", "BM_CardGroup12", "BM_CardPicturesFloor");
    RatioReporter::Declare("card_group_12_vs_4", "BM_CardGroup12", "BM_CardGroup4");
    return true;
}();

} // namespace
