/*
 * Keeps time-stamped copies of data files in usrdat/backup, at most CopiesKept per file name, plus
 * two lists in that folder: fingerprints of files the program wrote itself, and outside traits of
 * files the learner was already told could not be read. A new copy is made only when no kept copy
 * already holds the same bytes. The left-alone set lives in memory only, for the run, until
 * ForgetLeftAlone clears it. Copies and list entries are matched by file name alone, so files of
 * the same name in different folders share them.
 */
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
const QString UnreadableList = QStringLiteral("unreadable.txt");
QStringList LeftAlone;

// The copies of one file, oldest first (the time stamps sort as text).
QStringList CopiesOf(const QDir& folder, const QString& fileName) {
    // Names are the file name, a dot and a fixed-width stamp, so sorting by name sorts by time,
    // and a stamp with a "-2" ending sorts after the same stamp without it.
    return folder.entryList({fileName + QStringLiteral(".*")}, QDir::Files, QDir::Name);
}

QString FreeName(const QDir& folder, const QString& fileName) {
    const QString stamped = fileName + QLatin1Char('.') +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stamped;
    // Copies made within the same second get "-2", "-3" and so on after the stamp.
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
    // takeAt(1) drops the second oldest each time, so the oldest copy and the newest ones survive:
    // with CopiesKept 3 and copies A, B, C, D, B is removed, leaving A, C, D.
    while (copies.size() > CopiesKept)
        QFile::remove(folder.filePath(copies.takeAt(1)));
}

QString FingerprintText(const QByteArray& bytes) {
    return QString::fromLatin1(Fingerprint(bytes));
}

// "file name<TAB>fingerprint" per data file, in one of the folder's lists.
QStringList Entries(const QString& list) {
    QByteArray bytes;
    ModuleCrpt::ReadFileBytes(QDir(Folder()).filePath(list), bytes);
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void NoteEntry(const QString& list, const QString& path, const QString& fingerprint) {
    const QString prefix = FileNameOf(path) + QLatin1Char('\t');
    QStringList entries = Entries(list);
    // Any earlier entry for the same file name is dropped first, so each name keeps only its
    // latest entry.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&prefix](const QString& e) { return e.startsWith(prefix); }),
                  entries.end());
    entries << prefix + fingerprint;
    ModuleCrpt::WriteFileBytes(QDir(Folder()).filePath(list), entries.join(QLatin1Char('\n')).toUtf8());
}

// What can be known of a file the program cannot read: its kind, size, time and permissions.
QString OutsideFingerprint(const QString& path) {
    const QFileInfo info(ModulePubFunc::ResolvePath(DataPaths::ForReading(path)));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(info.isDir() ? 1 : 0)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(static_cast<int>(info.permissions()));
}

} // namespace

QString Folder() {
    return DataPaths::DataPath(QStringLiteral("/usrdat/backup"));
}

QString KeepCopy(const QString& path) {
    QByteArray bytes;
    // An unreadable source gives no copy, reported as an empty path.
    if (!ModuleCrpt::ReadFileBytes(path, bytes))
        return QString();
    QDir folder(Folder());
    // No copy either when writes are turned off or the folder cannot be made.
    if (!DataPaths::WritesAllowed || !folder.mkpath(QStringLiteral(".")))
        return QString();
    const QString fileName = FileNameOf(path);
    const QString same = SameCopy(folder, CopiesOf(folder, fileName), bytes);
    // When a kept copy already holds these exact bytes, its path is returned and nothing is
    // written, so repeated calls on an unchanged file add no copies.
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
    NoteEntry(WrittenList, path, FingerprintText(bytes));
}

// True only when the file's current bytes match the fingerprint last noted for its name, so any
// change since the program wrote it makes this false.
bool IsOwnWriting(const QString& path) {
    QByteArray bytes;
    if (!ModuleCrpt::ReadFileBytes(path, bytes))
        return false;
    return Entries(WrittenList).contains(FileNameOf(path) + QLatin1Char('\t') + FingerprintText(bytes));
}

void LeaveAlone(const QString& path) {
    if (!LeftAlone.contains(path))
        LeftAlone << path;
}

bool IsLeftAlone(const QString& path) {
    return LeftAlone.contains(path);
}

void ForgetLeftAlone() {
    LeftAlone.clear();
}

// Compares outside traits rather than bytes, so a file whose kind, size, time or permissions
// change counts as new and the learner is told again.
bool WasToldUnreadable(const QString& path) {
    return Entries(UnreadableList).contains(FileNameOf(path) + QLatin1Char('\t') + OutsideFingerprint(path));
}

void NoteToldUnreadable(const QString& path) {
    // The list is only written when the backup folder exists or can be made.
    if (QDir().mkpath(Folder()))
        NoteEntry(UnreadableList, path, OutsideFingerprint(path));
}

} // namespace DataBackup
