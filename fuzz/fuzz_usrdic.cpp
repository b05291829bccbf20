// The user dictionary reader and its rejection report.
#include "FuzzInstall.h"

#include "model/ModuleDB2.h"
#include "model/ClassDBdictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    // A fixed, well-formed system dictionary, so that any trouble in loading comes from the fuzzed
    // user dictionary written next.
    install.WriteData(QStringLiteral("dat/stddic.dic"), "@ KALMIR DIC100\n@ 12.0\n@ 0\n@ 0\n@ 0\napple # APPLE # a # //\n");
    install.WriteData(QStringLiteral("dat/usrdic.dic"),
                      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    ClassDBdictionary dictionary;
    // Whatever the user file holds, loading must still succeed, since the system file it starts
    // from is well formed.
    if (!dictionary.LoadSysDic())
        abort();
    if (dictionary.Chinese(QStringLiteral("apple")) != QLatin1String("a"))
        abort(); // user words never replace system words
    dictionary.GetAllWordDicItem();
    return 0;
}
