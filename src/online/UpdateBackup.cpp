/*
 * Keeps a copy of each file an update replaces, under usrdat/backup/update of the write root,
 * together with an undo.txt list holding one line per path: "copy <path>" when the file existed
 * and its bytes were copied, "remove <path>" when it did not. Begin wipes the previous backup and
 * writes an empty list. Keep is called before each replacement and rewrites the list after every
 * new entry, so the list on disk always matches the copies made so far. Undo replays the list and
 * deletes the backup folder only when every line succeeded.
 */
#include "online/UpdateBackup.h"

#include "core/ModuleCrpt.h"
#include "online/UpdateList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Relative = QStringLiteral("usrdat/backup/update");
const QString ListName = QStringLiteral("/undo.txt");
const QString Copy = QStringLiteral("copy ");
const QString Remove = QStringLiteral("remove ");

} // namespace

UpdateBackup::UpdateBackup(const QString& writeRoot) : root(writeRoot), writes(writeRoot) {}

QString UpdateBackup::Folder() const {
    return QDir::cleanPath(root + QLatin1Char('/') + Relative);
}

bool UpdateBackup::Begin() {
    entries.clear();
    // Prepare runs on the list's path first, and an empty result stops Begin before the old backup
    // is removed.
    const QString folder = writes.Prepare(Relative + ListName);
    // removeRecursively also returns true when no backup folder exists yet, so a first update can
    // begin; the list is then written anew.
    return !folder.isEmpty() && QDir(Folder()).removeRecursively() && WriteList();
}

bool UpdateBackup::WriteList() const {
    // With no entries the file holds just "\n", which Undo splits into no lines, so undoing an
    // empty backup succeeds and changes nothing.
    return writes.Write(Relative + ListName, entries.join(QLatin1Char('\n')).toUtf8() + '\n');
}

bool UpdateBackup::Keep(const QString& relative) {
    // A second Keep of the same path in one update copies nothing, so the backup holds the file as
    // it was before the first replacement.
    if (entries.contains(Copy + relative) || entries.contains(Remove + relative))
        return true; // the first state is the one to go back to
    const QString path = writes.Prepare(relative);
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    // A path that is not a file now is recorded as "remove", so Undo deletes what the update
    // created there.
    const bool exists = QFileInfo(path).isFile();
    // The copy mirrors the relative path under the backup folder, where Undo reads it back as
    // Folder() + "/" + relative.
    if (exists && (!ModuleCrpt::ReadFileBytes(path, bytes) || !writes.Write(Relative + QLatin1Char('/') + relative, bytes)))
        return false;
    entries << (exists ? Copy : Remove) + relative;
    // The list is rewritten after each entry, not at the end, so an interrupted update still
    // leaves a usable list.
    return WriteList();
}

bool UpdateBackup::CanUndo() const {
    return QFileInfo(Folder() + ListName).isFile();
}

bool UpdateBackup::Undo(QStringList& restored) {
    QFile list(Folder() + ListName);
    // A list that is a symbolic link, or cannot be opened, is treated like no update to undo.
    if (QFileInfo(list.fileName()).isSymLink() || !list.open(QIODevice::ReadOnly))
        return false;
    bool whole = true;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const bool copy = line.startsWith(Copy);
        const QString named = line.mid((copy ? Copy : Remove).size());
        // The named path is split at its last "/" and checked again, so "copy dat/stddic.dic"
        // gives folder "dat" and name "stddic.dic", back to "dat/stddic.dic"; a line naming ".."
        // or a drive gives "" and counts as a failure.
        const QString relative =
            UpdateList::SafeRelativePath(named.section(QLatin1Char('/'), 0, -2), named.section(QLatin1Char('/'), -1));
        const QString path = relative.isEmpty() ? QString() : writes.Prepare(relative);
        // A line with neither prefix also fails without stopping the rest.
        if (path.isEmpty() || (!copy && !line.startsWith(Remove))) {
            whole = false;
            continue;
        }
        QByteArray bytes;
        const bool done = copy ? ModuleCrpt::ReadFileBytes(Folder() + QLatin1Char('/') + relative, bytes) &&
                                     writes.Write(relative, bytes)
                               : !QFileInfo::exists(path) || QFile::remove(path);
        if (done)
            restored << relative;
        whole = whole && done;
    }
    list.close();
    // A copy that could not all go back stays for another try.
    if (whole)
        QDir(Folder()).removeRecursively();
    return whole;
}
