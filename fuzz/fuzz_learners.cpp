// The learners file: whatever is read is written and read back the same.
#include "FuzzInstall.h"

#include "model/ModuleDB2.h"
#include "model/ClassUser.h"

namespace {

// Joins each loaded learner's feature string, each followed by a bar, so two loads compare as one
// string in the order of ModuleDB2::Learners.
QString Dump() {
    QString text;
    for (const auto& learner : ModuleDB2::Learners)
        text += learner->GetUserFeatureToStr() + QLatin1Char('|');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    install.WriteData(QStringLiteral("usrdat/uname.dat"),
                      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    ModuleDB2::LoadUsers();
    const QString first = Dump();
    // Only a successful save is read back and compared; when saving fails the run simply ends.
    if (ModuleDB2::SaveUsers()) {
        ModuleDB2::LoadUsers();
        if (Dump() != first)
            abort();
    }
    return 0;
}
