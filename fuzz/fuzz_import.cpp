// A textbook import text: the format check and the import into a course.
#include "FuzzInstall.h"

#include "core/ModuleCrpt.h"
#include "model/ModuleDB2.h"
#include "model/CWordBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    install.LoadSmallDictionary();
    const QString text = ModuleCrpt::DecodeText(QByteArray(reinterpret_cast<const char*>(data),
                                                           static_cast<qsizetype>(size)));
    ClassBook scratch;
    QString normalized;
    QString report;
    const bool passed = scratch.CheckChineseForBook(text, normalized, report);
    if (!passed && report.isEmpty())
        abort(); // a failed check always says why
    CWordBank bank;
    CSeries* course = nullptr;
    if (!bank.AddSeries(course, QStringLiteral("<自定义>Fuzz"), false, QString(), 0))
        abort();
    course->ImportUserWordBook(QStringLiteral("Book"), passed ? normalized : text);
    course->GetSeriesSavStr();
    return 0;
}
