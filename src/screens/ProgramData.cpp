#include "screens/ProgramData.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "media/ClassPlaySound.h"
#include "screens/FormProgressBar.h"
#include "screens/Navigator.h"

#include <QFont>
#include <QFontDatabase>

namespace ModuleDB2 {

namespace {

const QString PhoneticFontName = QStringLiteral("Kingsoft Phonetic Plain");

// False when the window's work failed; loadFailure tells why a load failed.
bool RunProgressWindow(const QString& mode, LoadResult& loadFailure) {
    FormProgressBar window;
    window.SetEventType(mode);
    ModuleAPI::ThePlatform().ExecModal(window);
    loadFailure = window.LoadFailure();
    return window.Succeeded();
}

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
    for (const QString& family : families) {
        if (family == PhoneticFontName)
            return true;
    }
    return false;
}

void InstallPhoneticFont() {
    const QString file = DataPaths::DataPath(QStringLiteral("/font/Ksphonet.ttf"));
    if (ModulePubFunc::FileExists(file))
        QFontDatabase::addApplicationFont(ModulePubFunc::ResolvePath(file));
}

void InstallFontSubstitutions() {
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString latin = QStringLiteral("DejaVu Sans");
    for (const QString& name : {Fonts::YaHei(), Fonts::SimHei(), Fonts::YouYuan()})
        QFont::insertSubstitution(name, sans);
    QFont::insertSubstitution(Fonts::SimSun(), serif);
    for (const QString& name : {Fonts::Verdana(), Fonts::MsSansSerif()})
        QFont::insertSubstitution(name, latin);
}

void PrepareSignIn() {
    ResetProgramState();
    ClassPlaySound::InstallWordReader();
    SetFreshCurrUser();
    LoadUsers();
}

bool LoadProgramData(Navigator& navigator) {
    if (!IsPhoneticFontInstalled())
        InstallPhoneticFont();
    LoadResult failure;
    if (!RunProgressWindow(QStringLiteral("LOAD"), failure) || !TheDictionary) {
        QString text = QStringLiteral("无法读取系统词典，程序不能继续运行。");
        if (!failure)
            text += QStringLiteral("\n\n") + failure.Describe();
        ModuleAPI::MsgBox(text, Platform::Buttons::Ok, Platform::Icon::Critical, QStringLiteral("严重错误"));
        return false;
    }
    if (TheWordBank->ShowSeriesNum() == 0) {
        ModuleAPI::MsgBox(QStringLiteral("找不到可以加载的学习单元，请先选择一个教程！"), Platform::Buttons::Ok,
                          Platform::Icon::Information, QStringLiteral("加载教程"));
        navigator.Open(Screen::WordBankEditor);
    }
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
    const bool usersSaved = SaveUsers();
    LoadResult unused;
    const bool dataSaved = RunProgressWindow(QStringLiteral("SAVE"), unused);
    ResetProgramState();
    return usersSaved && dataSaved;
}

} // namespace ModuleDB2
