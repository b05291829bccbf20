/*
 * Builds, for each requested count, a unit of dictionary words whose system picture file exists,
 * and keeps those picture paths beside it. The system dictionary is loaded from the install folder
 * the first time it is needed. Of caches one instance per count and points ModuleDB2::CurrUnit at
 * it, while DecodeAndScale repeats, for each path, the file read, ModuleCrpt::Scramble pass,
 * decode and smooth scale.
 */
#include "PictureWords.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ModuleDB2.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPixmap>

#include <map>
#include <memory>

PictureWords::PictureWords(int count) {
    // Only the first construction sets the data paths, a fresh current user and the system
    // dictionary; later ones reuse the dictionary already loaded.
    if (!ModuleDB2::TheDictionary) {
        DataPaths::AppPath = QStringLiteral(PELLIMOR_INSTALL_DIR);
        DataPaths::InitDataPaths();
        ModuleDB2::SetFreshCurrUser();
        ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
        ModuleDB2::TheDictionary->LoadSysDic();
    }
    QStringList words;
    ModuleDB2::TheDictionary->ADDAllWordToList(words);
    for (const QString& written : words) {
        // Stops once the unit holds count words; with fewer qualifying words the unit ends up
        // smaller than count.
        if (unit.WordNum() == count)
            break;
        CWord* word = ModuleDB2::TheDictionary->FindWord(ModulePubFunc::WordKey(written));
        CWord* added = nullptr;
        // A word is taken only when it is found, its picture file exists and AddWord succeeds, so
        // pictures gets one path per word added here.
        if (word && ModulePubFunc::FileExists(word->SysPicPath()) && unit.AddWord(written, added, QString()))
            pictures << word->SysPicPath();
    }
}

PictureWords& PictureWords::Of(int count) {
    static std::map<int, std::unique_ptr<PictureWords>> made;
    // operator[] inserts an empty pointer for a new count, which the check below fills.
    auto& words = made[count];
    if (!words)
        words = std::make_unique<PictureWords>(count);
    // Set on every call, not only the first, so the last count asked for becomes the current unit.
    ModuleDB2::CurrUnit = &words->unit;
    return *words;
}

void DecodeAndScale(const QStringList& pictures, const QSize& size) {
    for (const QString& path : pictures) {
        QByteArray bytes;
        ModuleCrpt::ReadFileBytes(path, bytes);
        ModuleCrpt::Scramble(bytes);
        const QPixmap picture = QPixmap::fromImage(QImage::fromData(bytes));
        // Using the cache key keeps the scaled pixmap from being optimized away.
        benchmark::DoNotOptimize(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).cacheKey());
    }
}
