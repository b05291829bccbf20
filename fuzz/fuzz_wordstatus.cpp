// A learner's word status file: read into the dictionary, written, read again the same.
#include "FuzzInstall.h"

#include "model/ModuleDB2.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    install.LoadSmallDictionary();
    install.WriteData(QStringLiteral("usrdat/WordStatus-1.wst"),
                      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // CurrUser is the learner LoadSmallDictionary signs in; its statuses are read into
    // ModuleDB2::TheDictionary, whose dump is what gets compared.
    ClassUser& learner = *ModuleDB2::CurrUser;
    learner.LoadUserWordStatus();
    const QString status = ModuleDB2::TheDictionary->GetAllWordStatus();
    if (!learner.SaveUserWordStatus())
        abort();
    // A fresh dictionary before the second read keeps statuses from the first load from carrying
    // over and hiding a save that lost them.
    install.LoadSmallDictionary();
    learner.LoadUserWordStatus();
    if (ModuleDB2::TheDictionary->GetAllWordStatus() != status)
        abort();
    return 0;
}
