#include "core/DataBackup.h"

#include "core/DataPaths.h"
#include "core/Fingerprint.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace DataBackup {

namespace {

const QString WrittenList = QStringLiteral("written.txt");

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

QString FileNameOf(const QString& path) {
    return QFileInfo(ModulePubFunc::ResolvePath(path)).fileName();
}

QString SameCopy(const QDir& folder, const QStringList& copies, const QByteArray& bytes) {
    for (const QString& name : copies) {
        QByteArray kept;
        if (ModuleCrpt::ReadFileBytes(folder.filePath(name), kept) && kept == bytes)
            return folder.filePath(name);
    }
    return QString();
}

// The oldest copy is the file as it was when damage was first found, often the only one that
// still holds what the learner made; the rotation drops the copies after it.
void Rotate(const QDir& folder, const QString& fileName) {
    QStringList copies = CopiesOf(folder, fileName);
    while (copies.size() > CopiesKept)
        QFile::remove(folder.filePath(copies.takeAt(1)));
}

QString FingerprintText(const QByteArray& bytes) {
    return QString::fromLatin1(Fingerprint(bytes));
}

// "file name<TAB>fingerprint" per data file.
QStringList WrittenEntries() {
    QByteArray bytes;
    ModuleCrpt::ReadFileBytes(QDir(Folder()).filePath(WrittenList), bytes);
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    if (!DataPaths::WritesAllowed || !folder.mkpath(QStringLiteral(".")))
        return QString();
    const QString fileName = FileNameOf(path);
    const QString same = SameCopy(folder, CopiesOf(folder, fileName), bytes);
    if (!same.isEmpty())
        return same;
    const QString copy = folder.filePath(FreeName(folder, fileName));
    if (!ModuleCrpt::WriteFileBytes(copy, bytes))
        return QString();
    Rotate(folder, fileName);
    return copy;
}

QString KeptCopy(const QString& path) {
    QByteArray bytes;
    if (!ModuleCrpt::ReadFileBytes(path, bytes))
        return QString();
    const QDir folder(Folder());
    return SameCopy(folder, CopiesOf(folder, FileNameOf(path)), bytes);
}

void NoteWritten(const QString& path, const QByteArray& bytes) {
    const QString prefix = FileNameOf(path) + QLatin1Char('\t');
    QStringList entries = WrittenEntries();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&prefix](const QString& e) { return e.startsWith(prefix); }),
                  entries.end());
    entries << prefix + FingerprintText(bytes);
    ModuleCrpt::WriteFileBytes(QDir(Folder()).filePath(WrittenList), entries.join(QLatin1Char('\n')).toUtf8());
}

bool IsOwnWriting(const QString& path) {
    QByteArray bytes;
    if (!ModuleCrpt::ReadFileBytes(path, bytes))
        return false;
    return WrittenEntries().contains(FileNameOf(path) + QLatin1Char('\t') + FingerprintText(bytes));
}

} // namespace DataBackup
