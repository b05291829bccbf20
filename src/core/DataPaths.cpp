/*
 * Resolves data file paths against two roots: AppPath, the installation, and UserPath, where
 * writes go. Separate() decides whether the two differ. When they do, reads prefer the user
 * folder's copy, and writes are sent into the user folder, whose folders are made along the way.
 * ChooseUserPath reads AppPath, so it needs AppPath set first. InitDataPaths fixes the dictionary
 * and user-name paths from whatever UserPath holds at that moment. While WritesAllowed is false,
 * ForWriting returns "" for every path.
 */
#include "core/DataPaths.h"

#include <QDir>
#include <QFileInfo>

namespace DataPaths {

QString AppPath;
QString UserPath;
QString StdDicPath;
QString UsrDicPath;
QString UserNamePath;

namespace {

// An empty UserPath, or one equal to AppPath, means a single folder serves both reads and writes.
bool Separate() {
    return !UserPath.isEmpty() && UserPath != AppPath;
}

// The same place in the user folder, or "" for a path outside the installation.
QString InUserFolder(const QString& path) {
    // The separator in the prefix test keeps a sibling folder such as "/opt/tx" from matching
    // AppPath "/opt/t"; for example, "/opt/t/dat/a.dic" becomes UserPath + "/dat/a.dic".
    if (!Separate() || AppPath.isEmpty() || !path.startsWith(AppPath + QLatin1Char('/')))
        return QString();
    return UserPath + path.mid(AppPath.size());
}

} // namespace

bool IsSeparate() {
    return Separate();
}

QString DataPath(const QString& relative) {
    const QString installed = AppPath + relative;
    if (!Separate())
        return installed;
    const QString own = UserPath + relative;
    // The user copy wins when it exists; when neither exists, the user path is returned, so a file
    // created later lands where writes go.
    return QFileInfo::exists(own) || !QFileInfo::exists(installed) ? own : installed;
}

QString ForReading(const QString& path) {
    const QString own = InUserFolder(path);
    return !own.isEmpty() && QFileInfo::exists(own) ? own : path;
}

bool WritesAllowed = true;

QString ForWriting(const QString& path) {
    if (!WritesAllowed)
        return QString();
    QString own = InUserFolder(path);
    // A path already under UserPath is kept as it is, so its parent folder is still made below.
    if (own.isEmpty() && Separate() && path.startsWith(UserPath + QLatin1Char('/')))
        own = path;
    if (own.isEmpty())
        return path;
    // The parent is made here so that a caller can create the returned file directly.
    QDir().mkpath(QFileInfo(own).absolutePath());
    return own;
}

void ChooseUserPath(const QString& userFolder) {
    const QFileInfo usrdat(AppPath + QStringLiteral("/usrdat"));
    // When usrdat exists, its own writability decides; otherwise the installation folder's does,
    // since usrdat would be created there.
    const bool writable = usrdat.exists() ? usrdat.isWritable() : QFileInfo(AppPath).isWritable();
    UserPath = writable ? AppPath : userFolder;
}

QString InstallationOf(const QString& programFolder) {
    if (QFileInfo(programFolder + QStringLiteral("/dat")).isDir())
        return programFolder;
    // cleanPath folds the "..", so "/usr/bin" gives "/usr/share/pellimor".
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/pellimor"));
}

void InitDataPaths() {
    StdDicPath = DataPath(QStringLiteral("/dat/stddic.dic"));
    UsrDicPath = DataPath(QStringLiteral("/dat/usrdic.dic"));
    UserNamePath = DataPath(QStringLiteral("/usrdat/uname.dat"));
}

QString VoicePath(const QString& key) {
    return DataPath(QStringLiteral("/voice/") + key + QStringLiteral(".enw"));
}

QString LinkedFolder(const QString& root) {
    // An explicit root wins; otherwise the write folder is used, or AppPath while UserPath is
    // still unset. Only the first linked entry, in the list's order, is reported.
    const QDir folder(!root.isEmpty() ? root : UserPath.isEmpty() ? AppPath : UserPath);
    for (const char* name :
         {"dat", "usrdat", "voice", "pics", "usrpic", "deletedpics", "tmp", "font", "sample", "DEBUG"}) {
        const QFileInfo entry(folder.filePath(QString::fromLatin1(name)));
        if (entry.isSymLink())
            return QDir::cleanPath(entry.absoluteFilePath());
    }
    return QString();
}

QString LinkedFolderMessage(const QString& folder) {
    return QStringLiteral("数据文件夹 %1 是一个符号链接。为了不把数据写到别处，Tovanu 不使用它；"
                          "请把它换成真正的文件夹（把链接指向的内容搬进来），然后再试。")
        .arg(folder);
}

} // namespace DataPaths
