/*
 * Forwards the screens' dialog and shell calls to one Platform object held in a function-local
 * static. InstallPlatform must run before any other call, and ThePlatform asserts that one is
 * installed. The wrappers add what the platform call lacks: a default title, a trimmed start
 * folder, file filters, a ".txt" suffix on saves and the choice of help file.
 */
#include "core/ModuleAPI.h"

#include "core/Look.h"
#include "core/DataPaths.h"
#include "core/ModulePubFunc.h"

#include <QFileInfo>

namespace ModuleAPI {

namespace {

std::unique_ptr<Platform>& Installed() {
    // The static is created on first use, so installing works regardless of the order in which
    // other statics are initialised.
    static std::unique_ptr<Platform> platform;
    return platform;
}

QList<Platform::FileFilter> Filters(bool allFilesOnly) {
    const Platform::FileFilter all{QStringLiteral("所有文件 (*.*)"), QStringLiteral("*.*")};
    if (allFilesOnly)
        return {all};
    return {{QStringLiteral("文本文件 (*.txt)"), QStringLiteral("*.txt")}, all};
}

} // namespace

void InstallPlatform(std::unique_ptr<Platform> platform) {
    Installed() = std::move(platform);
}

Platform& ThePlatform() {
    Q_ASSERT_X(Installed(), "ModuleAPI", "no platform installed");
    return *Installed();
}

bool HasPlatform() {
    return Installed() != nullptr;
}

Platform::Answer MsgBox(const QString& text, Platform::Buttons buttons, Platform::Icon icon,
                        const QString& title) {
    return ThePlatform().MessageBox(text, buttons, icon, title.isEmpty() ? Titles::Program() : title);
}

QString ShowOpenFileDialog(QString& title, const QString& initialFolder, const QString& allFilesOnly) {
    const QString folder = ModulePubFunc::TrimSpaces(initialFolder);
    // Any non-empty allFilesOnly string selects only the all-files filter, whatever its text.
    const QString path = ThePlatform().OpenFileDialog(title, folder, Filters(!allFilesOnly.isEmpty()));
    if (path.isEmpty())
        return QString();
    // The title is overwritten only when a file was chosen, so "C:/w/list.txt" gives "list.txt"; a
    // cancelled dialog leaves the caption as it was.
    title = QFileInfo(path).fileName();
    return path;
}

QString ShowSaveFileDialog(const QString& title) {
    // The file name starts empty; the title is the dialog's caption only.
    QString path = ThePlatform().SaveFileDialog(title, QString(), Filters(false));
    if (path.isEmpty())
        return QString();
    // The suffix test ignores case, so "a.TXT" is kept as it is, while "a.csv" becomes
    // "a.csv.txt".
    if (!path.toLower().endsWith(QLatin1String(".txt")))
        path += QStringLiteral(".txt");
    return path;
}

void OpenWithShell(const QString& path) {
    ThePlatform().OpenWithShell(path);
}

QString HelpFilePath() {
    const QString chm = DataPaths::DataPath(QStringLiteral("/dat/help.chm"));
    // Both branches return a resolved path, and the HTML path is returned even when no such file
    // exists.
    if (ModulePubFunc::FileExists(chm))
        return ModulePubFunc::ResolvePath(chm);
    return ModulePubFunc::ResolvePath(DataPaths::DataPath(QStringLiteral("/dat/help.html")));
}

} // namespace ModuleAPI
