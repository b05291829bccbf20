#include "screens/ProgramData.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "model/LearnerFiles.h"
#include "media/ClassPlaySound.h"
#include "screens/FormProgressBar.h"
#include "screens/Navigator.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace ProgramData {

using namespace ModuleDB2;

namespace {

const QString PhoneticFontName = QStringLiteral("Kingsoft Phonetic Plain");

// False when the window's work failed; loadFailure tells why a load failed.
bool RunProgressWindow(const QString& mode, LoadResult& loadFailure) {
    FormProgressBar window;
    window.SetEventType(mode);
    ModuleAPI::ThePlatform().ExecModal(window);
    window.FinishWork();
    loadFailure = window.LoadFailure();
    return window.Succeeded();
}

bool RestorePosition() {
    ClassUser& user = *CurrUser;
    return TheWordBank->Set_SeriesBookUnit(user.nLastSeries, CurrSeries, user.nLastBook, CurrBook,
                                           user.nLastUnit, CurrUnit);
}

// The learner's last position, else the first unit of the default course. When neither can be
// selected the learner keeps the own position, for a run in which its course loads again.
void RestoreLastPosition() {
    ClassUser& user = *CurrUser;
    const qint16 series = user.nLastSeries;
    const qint16 book = user.nLastBook;
    const qint16 unit = user.nLastUnit;
    if (RestorePosition())
        return;
    user.nLastSeries = CWordBank::DefaultSeriesID;
    user.nLastBook = 0;
    user.nLastUnit = 0;
    if (RestorePosition())
        return;
    user.nLastSeries = series;
    user.nLastBook = book;
    user.nLastUnit = unit;
    ModuleAPI::MsgBox(QStringLiteral("ERR!"));
}

QString DescribeDamage(const DamagedFile& damaged) {
    const QList<LoadResult::Fault>& faults = damaged.result.Faults();
    QString text = LoadResult::Describe(damaged.result.File(), faults.first());
    if (faults.size() > 1)
        text += QStringLiteral("（共 %1 处）").arg(faults.size());
    if (damaged.result.IsUnreadable())
        return text;
    if (damaged.copy.isEmpty())
        return text + QStringLiteral("\n无法备份原文件！");
    return text + QStringLiteral("\n原文件已备份为：") + QDir::toNativeSeparators(damaged.copy);
}

// The damaged files of one kind, each described, or "" when there is none of the kind.
QString DescribeAll(bool unreadable) {
    QStringList parts;
    for (const DamagedFile& damaged : DamagedFiles) {
        if (damaged.result.IsUnreadable() == unreadable)
            parts << DescribeDamage(damaged);
    }
    return parts.join(QStringLiteral("\n\n"));
}

// Tells, once, which data files were damaged and where their copies are, and which could not
// be read at all.
void ReportDamagedFiles() {
    if (DamagedFiles.isEmpty())
        return;
    QStringList parts;
    const QString damaged = DescribeAll(false);
    if (!damaged.isEmpty())
        parts << QStringLiteral("下面的数据文件已损坏，程序读出了其中能用的内容：\n\n") + damaged;
    const QString unreadable = DescribeAll(true);
    if (!unreadable.isEmpty())
        parts << QStringLiteral("下面的数据文件无法读取，程序没有读出任何内容，也不会改写它们：\n\n") + unreadable +
                     QStringLiteral("\n\n请恢复这些文件的读取权限（或移走占着文件名的文件夹），然后重新启动程序。");
    DamagedFiles.clear();
    ModuleAPI::MsgBox(parts.join(QStringLiteral("\n\n")), Platform::Buttons::Ok, Platform::Icon::Warning,
                      QStringLiteral("数据文件损坏"));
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
    NoteDamagedFile(LoadUsers());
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
    // The word status needs only the dictionary; read before any question, so that one message
    // tells of every damaged file.
    NoteDamagedFile(CurrUser->LoadUserWordStatus());
    LearnerFiles::KeepAndMend(CurrUser->userID);
    ReportDamagedFiles();
    if (TheWordBank->ShowSeriesNum() == 0) {
        ModuleAPI::MsgBox(QStringLiteral("找不到可以加载的学习单元，请先选择一个教程！"), Platform::Buttons::Ok,
                          Platform::Icon::Information, QStringLiteral("加载教程"));
        navigator.Open(Screen::WordBankEditor);
    }
    RestoreLastPosition();
    return true;
}

bool SaveProgramData() {
    const bool usersSaved = SaveUsers();
    LoadResult unused;
    const bool dataSaved = RunProgressWindow(QStringLiteral("SAVE"), unused);
    // Damage found while courses were built is kept as it was before the save wrote the file.
    ReportDamagedFiles();
    ResetProgramState();
    return usersSaved && dataSaved;
}

} // namespace ProgramData
