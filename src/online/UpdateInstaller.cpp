#include "online/UpdateInstaller.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "online/CFileDownload.h"
#include "online/UpdateList.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

bool IsReplacedKind(const QString& extension) {
    return extension.compare(QLatin1String(".dic"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String(".cik"), Qt::CaseInsensitive) == 0;
}

} // namespace

UpdateInstaller::UpdateInstaller(CFileDownload& download, const QString& root) : download(download), root(root) {}

QString UpdateInstaller::ListPath() const {
    return DataPaths::ForWriting(root + QStringLiteral("/tmp/tmpupdate.txt"));
}

// The place a file is written, with its folder made.
QString UpdateInstaller::Target(const QString& path) {
    const QString target = DataPaths::ForWriting(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    return target;
}

UpdateInstaller::Report UpdateInstaller::Run(const QString& listURL, const QString& newVersion) {
    Report report;
    ModulePubFunc::DeleteFileIfExists(ListPath());
    QStringList lines;
    if (!download.StartDownloading(listURL, Target(ListPath())) || !ModuleCrpt::ReadDataLines(ListPath(), lines))
        return report;
    UpdateList list;
    const bool wellFormed = list.Parse(lines);
    report.refused = list.Refused;
    for (const UpdateList::File& file : list.Files)
        Fetch(file.url, file.relativePath, file.extension, report);
    if (!wellFormed)
        return report;
    ModulePubFunc::DeleteFileIfExists(ListPath());
    report.completed = ModuleCrpt::WriteDataText(root + QStringLiteral("/dat/update.dat"), newVersion);
    return report;
}

void UpdateInstaller::Fetch(const QString& url, const QString& relativePath, const QString& extension,
                            Report& report) {
    const QString destination = UpdateList::Destination(root, relativePath);
    if (destination.isEmpty()) {
        ++report.refused;
        return;
    }
    const bool exists = ModulePubFunc::FileExists(destination);
    if (exists && !IsReplacedKind(extension)) {
        ++report.kept;
        return;
    }
    if (!download.StartDownloading(url, Target(destination))) {
        ++report.failed;
        return;
    }
    ++(exists ? report.replaced : report.added);
}
