#include "core/DataBackup.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace DataBackup {

namespace {

// The copies of one file, oldest first (the time stamps sort as text).
QStringList CopiesOf(const QDir& folder, const QString& fileName) {
    return folder.entryList({fileName + QStringLiteral(".*")}, QDir::Files, QDir::Name);
}

QString FreeName(const QDir& folder, const QString& fileName) {
    const QString stamped = fileName + QLatin1Char('.') +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stamped;
    for (int n = 2; folder.exists(name); ++n)
        name = stamped + QLatin1Char('-') + QString::number(n);
    return name;
}

} // namespace

QString Folder() {
    return DataPaths::DataPath(QStringLiteral("/usrdat/backup"));
}

QString KeepCopy(const QString& path) {
    QByteArray bytes;
    if (!ModuleCrpt::ReadFileBytes(path, bytes))
        return QString();
    QDir folder(Folder());
    if (!folder.mkpath(QStringLiteral(".")))
        return QString();
    const QString fileName = QFileInfo(ModulePubFunc::ResolvePath(path)).fileName();
    const QString copy = folder.filePath(FreeName(folder, fileName));
    if (!ModuleCrpt::WriteFileBytes(copy, bytes))
        return QString();
    QStringList copies = CopiesOf(folder, fileName);
    while (copies.size() > CopiesKept)
        QFile::remove(folder.filePath(copies.takeFirst()));
    return copy;
}

} // namespace DataBackup
