// The system dictionary reader (and the user dictionary after it).
#include "FuzzInstall.h"

#include "model/ModuleDB2.h"
#include "model/ClassDBdictionary.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    // The input becomes the system dictionary; WriteData scrambles it, the name not ending in
    // ".txt", so the fuzzer controls the text the reader sees.
    install.WriteData(QStringLiteral("dat/stddic.dic"), QByteArray(reinterpret_cast<const char*>(data),
                                                                   static_cast<qsizetype>(size)));
    ClassDBdictionary dictionary;
    if (dictionary.LoadSysDic()) {
        QStringList words;
        dictionary.ADDAllWordToList(words);
        // The listed words must match the dictionary's count; each is then looked up and the whole
        // dictionary dumped, so every entry the reader made is touched.
        if (words.size() != dictionary.WordCount())
            abort();
        for (const QString& word : words)
            dictionary.Chinese(word);
        dictionary.GetAllWordDicItem();
        dictionary.GetAllWordStatus();
    }
    return 0;
}
