/*
 * Runs start-up and shutdown around the progress window. Loading makes the phonetic font
 * available, runs the window in LOAD mode and puts the current learner back at the last series,
 * book and unit. Saving writes the learners, runs the window in SAVE mode and releases the shared
 * objects.
 */
#include "core/ProgramData.h"

#include "core/ModuleAPI.h"
#include "core/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "screens/FormProgressBar.h"

#include <QFont>
#include <QFontDatabase>

namespace ModuleDB2 {

namespace {

const QString PhoneticFontName = QStringLiteral("Kingsoft Phonetic Plain");

// The only outcome read back is the window's Succeeded flag, whatever the window did in the given
// mode.
bool RunProgressWindow(const QString& mode) {
    FormProgressBar window;
    window.SetEventType(mode);
    ModuleAPI::ThePlatform().ExecModal(window);
    return window.Succeeded();
}

// Needs CurrUser and TheWordBank to be set. The word bank gets the learner's last IDs together
// with the program-wide current series, book and unit pointers.
bool RestorePosition() {
    ClassUser& user = *CurrUser;
    return TheWordBank->Set_SeriesBookUnit(user.nLastSeries, CurrSeries, user.nLastBook, CurrBook,
                                           user.nLastUnit, CurrUnit);
}

} // namespace

bool IsWindowsNT5() {
    return false;
}

bool IsPhoneticFontInstalled() {
    const QStringList families = QFontDatabase::families();
    // The family name must match exactly, letter case included.
    for (const QString& family : families) {
        if (family == PhoneticFontName)
            return true;
    }
    return false;
}

void InstallPhoneticFont() {
    const QString file = DataPath(QStringLiteral("/font/Ksphonet.ttf"));
    if (ModulePubFunc::FileExists(file))
        QFontDatabase::addApplicationFont(ModulePubFunc::ResolvePath(file));
}

void InstallFontSubstitutions() {
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString latin = QStringLiteral("DejaVu Sans");
    for (const char* name : {"微软雅黑", "黑体", "幼圆"})
        QFont::insertSubstitution(QString::fromUtf8(name), sans);
    QFont::insertSubstitution(QStringLiteral("宋体"), serif);
    for (const char* name : {"Verdana", "MS Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(name), latin);
}

bool LoadProgramData() {
    if (!IsPhoneticFontInstalled())
        InstallPhoneticFont();
    if (!RunProgressWindow(QStringLiteral("LOAD")) || !TheDictionary) {
        ModuleAPI::MsgBox(QStringLiteral("无法读取系统词典，程序不能继续运行。"), Platform::Buttons::Ok,
                          Platform::Icon::Critical, QStringLiteral("严重错误"));
        return false;
    }
    if (TheWordBank->ShowSeriesNum() == 0)
        ModuleAPI::MsgBox(QStringLiteral("找不到可以加载的学习单元，请先选择一个教程！"), Platform::Buttons::Ok,
                          Platform::Icon::Information, QStringLiteral("加载教程"));
    // When the stored position cannot be set, the learner falls back to the default series with
    // book 0 and unit 0, and these values are written into the learner too.
    if (!RestorePosition()) {
        CurrUser->nLastSeries = CWordBank::DefaultSeriesID;
        CurrUser->nLastBook = 0;
        CurrUser->nLastUnit = 0;
        if (!RestorePosition())
            ModuleAPI::MsgBox(QStringLiteral("ERR!"));
    }
    CurrUser->LoadUserWordStatus();
    return true;
}

bool SaveProgramData() {
    // Both saves run even when the first one fails, because their results are combined only at the
    // end. The objects are released afterwards whatever the outcome.
    const bool usersSaved = SaveUsers();
    const bool dataSaved = RunProgressWindow(QStringLiteral("SAVE"));
    TheWordBank.reset();
    CurrUser = nullptr;
    TheDictionary.reset();
    CurrSeries = nullptr;
    CurrBook = nullptr;
    CurrUnit = nullptr;
    CurrWord = nullptr;
    return usersSaved && dataSaved;
}

} // namespace ModuleDB2
