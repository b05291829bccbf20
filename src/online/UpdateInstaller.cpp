/*
 * Runs one update: TakeList downloads and parses the list, Fetch handles each file in turn,
 * Install writes the held replacements, and the version file is written last through the same
 * backed-up Replace. Missing files are written at once by AddNew; existing files of the replaced
 * kinds are held in pending, keyed by lower-case path, so later checks see what the update will
 * leave. Install asks UpdateSafety whether the new dictionaries and word bank would lose anything
 * and writes nothing when they would; if a write fails midway the backup is replayed. Cancel and
 * the byte limit stop further downloads through the shared cancelled and tooLarge flags.
 */
#include "online/UpdateInstaller.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "online/CFileDownload.h"
#include "online/DownloadedFile.h"
#include "online/UpdateBackup.h"
#include "online/UpdateList.h"
#include "online/UpdateSafety.h"

#include <QDir>
#include <QFile>

namespace {

const QString ListFile = QStringLiteral("tmp/tmpupdate.txt");
const QString Staging = QStringLiteral("tmp/updatetmp.tmp");
const QString VersionFile = QStringLiteral("dat/update.dat");

// Case-insensitive, so ".DIC" and ".Cik" count too.
bool IsReplacedKind(const QString& extension) {
    return extension.compare(QLatin1String(".dic"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String(".cik"), Qt::CaseInsensitive) == 0;
}

// An installation the user cannot write is updated in the user's data folder.
QString WriteRoot(const QString& root) {
    // Paths are compared after cleanPath, so "dir/" and "dir" match; links are not resolved.
    const bool installation = QDir::cleanPath(root) == QDir::cleanPath(DataPaths::AppPath);
    // Only a root equal to the application path, when IsSeparate holds, is redirected to the user
    // path; every other root is written in place.
    return DataPaths::IsSeparate() && installation ? DataPaths::UserPath : root;
}

} // namespace

UpdateInstaller::UpdateInstaller(CFileDownload& download, const QString& root)
    : download(download), root(root), writes(WriteRoot(root)) {}

UpdateInstaller::~UpdateInstaller() = default;

void UpdateInstaller::Cancel() {
    // The flag is set before aborting, so the Download the abort returns into already sees it and
    // reports failure.
    cancelled = true;
    download.AbortDownloading();
}

UpdateInstaller::Report UpdateInstaller::Run(const QString& listURL, const QString& newVersion) {
    Report report;
    UpdateList list;
    if (!TakeList(listURL, list, report))
        return report;
    for (qsizetype i = 0; i < list.Files.size(); ++i) {
        if (OnFile)
            OnFile(int(i + 1), int(list.Files.size()));
        const UpdateList::File& file = list.Files.at(i);
        Fetch(file.url, file.relativePath, file.extension, report);
    }
    // tooLarge is tested first because it also sets cancelled through Cancel; the size message
    // then stands instead of "cancelled".
    if (tooLarge)
        report.failures << QStringLiteral("the update is larger than %1 MiB; the rest was not fetched")
                               .arg(maxBytes / (1024 * 1024));
    else if (cancelled)
        report.failures << QStringLiteral("cancelled");
    // On cancel the held replacements are never written, while files AddNew already wrote stay.
    if (!cancelled)
        Install(report);
    // Any failure, including one from Install, leaves the version unrecorded. The version file
    // goes through Replace, so it is backed up and undone like the other replaced files.
    if (report.failures.isEmpty())
        Replace(VersionFile, ModuleCrpt::DataBytesOf(newVersion, false), report);
    report.completed = report.failures.isEmpty();
    return report;
}

// The list, when the folder may be written and the list arrived and is not too long.
bool UpdateInstaller::TakeList(const QString& listURL, UpdateList& list, Report& report) {
    const QString linked = DataPaths::LinkedFolder(writes.Root());
    if (!linked.isEmpty()) {
        report.failures << DataPaths::LinkedFolderMessage(linked);
        return false;
    }
    QByteArray listBytes;
    QStringList lines;
    // A list that fails to download or cannot be read as data lines stops the update before any
    // file is fetched.
    if (!Download(listURL, ListFile, listBytes) || !ModuleCrpt::DataLinesOf(listBytes, true, lines)) {
        report.failures << listURL + QStringLiteral(": the update list did not arrive");
        return false;
    }
    // A malformed header is reported but the files read before it are still fetched; the failure
    // keeps the version from being recorded.
    if (!list.Parse(lines))
        report.failures << listURL + QStringLiteral(": a group line of the list is malformed");
    report.refused = list.Refused;
    for (const QString& name : list.RefusedNames)
        report.failures << name + QStringLiteral(": refused, its name or address is unsafe");
    // The limit is inclusive: with 10000, a list of 10000 files proceeds and one of 10001 is
    // refused whole.
    if (list.Files.size() <= maxFiles)
        return true;
    report.failures << listURL + QStringLiteral(": the list names %1 files, more than the %2 an update may bring")
                                     .arg(list.Files.size())
                                     .arg(maxFiles);
    return false;
}

bool UpdateInstaller::Undo(QStringList& restored) {
    // A fresh UpdateBackup over the same root reads the list left on disk, so undo works in a
    // later run as well.
    return UpdateBackup(writes.Root()).Undo(restored);
}

// The replaced files go in only together, and only when they take nothing away.
void UpdateInstaller::Install(Report& report) {
    if (pending.isEmpty())
        return;
    QMap<QString, QByteArray> before;
    QMap<QString, QByteArray> after;
    // Only these three files are compared: before is the installed bytes, after is the pending
    // replacement or, without one, the installed bytes again.
    for (const QString& relative :
         {UpdateSafety::SystemDictionary, UpdateSafety::UserDictionary, UpdateSafety::WordBank}) {
        before.insert(relative, InstalledBytes(relative));
        after.insert(relative, CurrentBytes(relative));
    }
    report.harms = UpdateSafety::Harms(before, after, UpdateSafety::StatusKeys({DataPaths::AppPath, DataPaths::UserPath}));
    if (!report.harms.isEmpty()) {
        report.failures << QStringLiteral("refused, the update would take away what the family has:") << report.harms;
        return;
    }
    // Replacements go in QMap key order, that is by lower-case path.
    for (const Replacement& file : std::as_const(pending)) {
        if (!Replace(file.relative, file.bytes, report)) {
            QStringList restored;
            // Only what Replace kept is put back; files AddNew wrote earlier are not in the backup
            // and remain.
            backup->Undo(restored);
            report.keptIn.clear();
            return;
        }
    }
}

bool UpdateInstaller::Replace(const QString& relative, const QByteArray& bytes, Report& report) {
    // The backup is made on the first Replace only, so an update that replaces nothing leaves the
    // previous backup intact.
    if (!backup) {
        backup = std::make_unique<UpdateBackup>(writes.Root());
        // A failed Begin is remembered and never retried, so every later Replace of this run
        // fails.
        backupReady = backup->Begin();
        if (backupReady)
            report.keptIn = backup->Folder();
    }
    // The file is kept before it is overwritten; without its copy it is not written at all.
    if (!backupReady || !backup->Keep(relative)) {
        report.failures << relative + QStringLiteral(": its copy cannot be kept, so it is not replaced");
        return false;
    }
    if (!writes.Write(relative, bytes)) {
        report.failures << relative + QStringLiteral(": cannot be written");
        return false;
    }
    return true;
}

bool UpdateInstaller::Download(const QString& url, const QString& staging, QByteArray& bytes) {
    // An empty staging path or a cancelled run downloads nothing.
    const QString path = writes.Prepare(staging);
    if (path.isEmpty() || cancelled)
        return false;
    bool arrived = download.StartDownloading(url, path);
    QFile file(path);
    if (arrived && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    else
        arrived = false;
    file.close();
    // The staging file is removed whether or not it was read, so the one staging name can be
    // reused for the next file.
    QFile::remove(path);
    // Bytes are counted even when the download was later judged failed. With the default 1 GiB,
    // the file that takes the total past it sets tooLarge and cancels, and because cancelled is
    // now true that file itself is returned as not arrived.
    receivedBytes += bytes.size();
    // Past the size the update stops, as if cancelled; what arrived last is not taken.
    if (receivedBytes > maxBytes && !tooLarge) {
        tooLarge = true;
        Cancel();
    }
    return arrived && !cancelled;
}

QByteArray UpdateInstaller::InstalledBytes(const QString& relative) const {
    QByteArray bytes;
    // The installed file is found under root, not the write root, and read where
    // DataPaths::ForReading points; a refused path gives empty bytes.
    const QString installed = UpdateList::Destination(root, relative);
    if (!installed.isEmpty())
        ModuleCrpt::ReadFileBytes(DataPaths::ForReading(installed), bytes);
    return bytes;
}

// What the file will hold after this update: a replacement waiting to go in, else the installed file.
QByteArray UpdateInstaller::CurrentBytes(const QString& relative) const {
    // Keys are lower case, so "DAT/StdDic.dic" finds a replacement held as "dat/stddic.dic".
    const auto waiting = pending.constFind(relative.toLower());
    return waiting != pending.cend() ? waiting->bytes : InstalledBytes(relative);
}

void UpdateInstaller::Fetch(const QString& url, const QString& relativePath, const QString& extension,
                            Report& report) {
    if (cancelled)
        return;
    const QString installed = UpdateList::Destination(root, relativePath);
    if (installed.isEmpty()) {
        ++report.refused;
        report.failures << relativePath + QStringLiteral(": refused, it would leave the installation");
        return;
    }
    const QString current = DataPaths::ForReading(installed);
    // A path an earlier line already holds a replacement for counts as existing, so the second
    // line is treated as a replacement of it.
    const bool exists = ModulePubFunc::FileExists(current) || pending.contains(relativePath.toLower());
    // An existing file of any other kind is counted as kept and not downloaded.
    if (exists && !IsReplacedKind(extension)) {
        ++report.kept;
        return;
    }
    QByteArray bytes;
    if (!Download(url, Staging, bytes)) {
        ++report.failed;
        report.failures << relativePath + QStringLiteral(": did not arrive");
        return;
    }
    const QByteArray before = CurrentBytes(relativePath);
    // The current bytes, including a pending replacement, are passed along with the download, and
    // only outcome.bytes is used from here on.
    const DownloadedFile::Outcome outcome = DownloadedFile::Prepare(relativePath, bytes, before);
    if (!outcome.usable) {
        ++report.failed;
        report.failures << relativePath + QStringLiteral(": ") + outcome.why;
        return;
    }
    // Counted before writing; AddNew moves a failed write from added to failed.
    ++(exists ? report.replaced : report.added);
    if (!exists)
        AddNew(relativePath, outcome.bytes, report);
    else if (outcome.bytes != before)
        pending.insert(relativePath.toLower(), {relativePath, outcome.bytes});
}

void UpdateInstaller::AddNew(const QString& relative, const QByteArray& bytes, Report& report) {
    if (writes.Write(relative, bytes))
        return;
    --report.added;
    ++report.failed;
    report.failures << relative + QStringLiteral(": cannot be written");
}
