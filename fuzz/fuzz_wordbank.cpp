// The word bank reader: load, build every course, save, load again: nothing may be lost.
#include "FuzzInstall.h"

#include "model/ModuleDB2.h"
#include "model/CWordBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    install.LoadSmallDictionary();
    install.WriteData(QStringLiteral("usrdat/wordbank.cik"),
                      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    CWordBank bank;
    if (!bank.LoadSeriesList())
        return 0;
    qint32 units = 0;
    CSeries* course = nullptr;
    for (qint32 i = 0; bank.GetSeriesByIndex(i, course); ++i)
        units += course->ValidUnitNum();
    if (bank.GetSeriesByIndex(0, course))
        bank.GenerateNewBook(course);
    const qint32 saved = bank.SeriesNum() - (bank.GetSeriesByID(CWordBank::RecordSeriesID, course) ? 1 : 0);
    if (!bank.SaveSeriesList())
        return 0;
    // A bank without courses is written shorter than a readable bank; that reads as no courses.
    CWordBank again;
    if (!again.LoadSeriesList()) {
        if (saved > 0)
            abort();
        return 0;
    }
    if (again.SeriesNum() != saved)
        abort();
    qint32 unitsAgain = 0;
    for (qint32 i = 0; again.GetSeriesByIndex(i, course); ++i)
        unitsAgain += course->ValidUnitNum();
    if (unitsAgain != units)
        abort();
    return 0;
}
