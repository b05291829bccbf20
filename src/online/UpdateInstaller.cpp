#include "online/UpdateInstaller.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "online/CFileDownload.h"
#include "online/DownloadedFile.h"
#include "online/UpdateList.h"

#include <QDir>
#include <QFile>

namespace {

const QString ListFile = QStringLiteral("tmp/tmpupdate.txt");
const QString Staging = QStringLiteral("tmp/updatetmp.tmp");

bool IsReplacedKind(const QString& extension) {
    return extension.compare(QLatin1String(".dic"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String(".cik"), Qt::CaseInsensitive) == 0;
}

// An installation the user cannot write is updated in the user's data folder.
QString WriteRoot(const QString& root) {
    const bool installation = QDir::cleanPath(root) == QDir::cleanPath(DataPaths::AppPath);
    return DataPaths::IsSeparate() && installation ? DataPaths::UserPath : root;
}

} // namespace

UpdateInstaller::UpdateInstaller(CFileDownload& download, const QString& root)
    : download(download), root(root), writes(WriteRoot(root)) {}

void UpdateInstaller::Cancel() {
    cancelled = true;
    download.AbortDownloading();
}

UpdateInstaller::Report UpdateInstaller::Run(const QString& listURL, const QString& newVersion) {
    Report report;
    QByteArray listBytes;
    QStringList lines;
    if (!Download(listURL, ListFile, listBytes) || !ModuleCrpt::DataLinesOf(listBytes, true, lines)) {
        report.failures << listURL + QStringLiteral(": the update list did not arrive");
        return report;
    }
    UpdateList list;
    if (!list.Parse(lines))
        report.failures << listURL + QStringLiteral(": a group line of the list is malformed");
    report.refused = list.Refused;
    for (const QString& name : list.RefusedNames)
        report.failures << name + QStringLiteral(": refused, its name or address is unsafe");
    for (const UpdateList::File& file : list.Files)
        Fetch(file.url, file.relativePath, file.extension, report);
    if (cancelled)
        report.failures << QStringLiteral("cancelled");
    if (report.failures.isEmpty() && !writes.Write(QStringLiteral("dat/update.dat"), ModuleCrpt::DataBytesOf(newVersion, false)))
        report.failures << QStringLiteral("dat/update.dat: cannot be written");
    report.completed = report.failures.isEmpty();
    return report;
}

bool UpdateInstaller::Download(const QString& url, const QString& staging, QByteArray& bytes) {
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
    QFile::remove(path);
    return arrived && !cancelled;
}

QByteArray UpdateInstaller::CurrentBytes(const QString& path) {
    QByteArray bytes;
    ModuleCrpt::ReadFileBytes(path, bytes);
    return bytes;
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
    const bool exists = ModulePubFunc::FileExists(current);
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
    const QByteArray before = exists ? CurrentBytes(current) : QByteArray();
    const DownloadedFile::Outcome outcome = DownloadedFile::Prepare(relativePath, bytes, before);
    if (!outcome.usable || (outcome.bytes != before && !writes.Write(relativePath, outcome.bytes))) {
        ++report.failed;
        report.failures << relativePath + QStringLiteral(": ") +
                               (outcome.usable ? QStringLiteral("cannot be written") : outcome.why);
        return;
    }
    ++(exists ? report.replaced : report.added);
}
