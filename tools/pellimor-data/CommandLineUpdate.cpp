/*
 * Runs the program's online update, and its undo, on an installation folder named on the command
 * line, printing plain lines for a terminal. Both entry points first point DataPaths at the
 * installation and at the user folder the program itself falls back to, then leave the file work
 * to an UpdateInstaller working through a CFileDownload. The update asks the server's version
 * script for the current version and stops when it matches the local one or needs a new
 * installation. Otherwise it installs the list and prints the installer's report. Each returns 0
 * on success and 1 on any failure.
 */
#include "CommandLineUpdate.h"

#include "core/DataPaths.h"
#include "online/CFileDownload.h"
#include "online/ClassPHP.h"
#include "online/ClassUpdate.h"
#include "online/UpdateInstaller.h"
#include "online/UpdateServer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The leading \r sends the cursor back to the start of the line, so each call overwrites the
// previous progress text; the run ends that line once the installer returns.
void PrintProgress(int file, int files, qint64 progress, qint64 max, const QString& address) {
    std::fprintf(stderr, "\rfile %d of %d: %s %lld/%lld", file, files, qPrintable(address),
                 static_cast<long long>(progress), static_cast<long long>(max));
}

void UseInstallation(const QString& installation) {
    // Must come before anything reads DataPaths; making the path absolute lets a relative argument
    // keep working.
    DataPaths::AppPath = QFileInfo(installation).absoluteFilePath();
    // The same user folder the program writes to when the installation cannot be written.
    QCoreApplication::setApplicationName(QStringLiteral("pellimor"));
    DataPaths::ChooseUserPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace

// Prints every file put back even when the undo as a whole failed; the error then depends on
// whether any file came back at all.
int UndoCommandLineUpdate(const QString& installation) {
    UseInstallation(installation);
    CFileDownload download;
    QStringList restored;
    const bool undone = UpdateInstaller(download, DataPaths::AppPath).Undo(restored);
    for (const QString& relative : restored)
        std::printf("restored %s\n", qPrintable(relative));
    if (!undone) {
        std::fprintf(stderr, restored.isEmpty() ? "pellimor-data: there is no update to undo\n"
                                                : "pellimor-data: not every file could be put back; try again\n");
        return 1;
    }
    std::printf("the last update is undone; version %s\n", qPrintable(ClassUpdate::GetLocalVersion()));
    return 0;
}

int RunCommandLineUpdate(const QString& installation, int deadlineMs) {
    UseInstallation(installation);
    const QString script = UpdateServer::VersionScript();
    if (script.isEmpty()) {
        std::fprintf(stderr, "pellimor-data: no update server in dat/server.txt\n");
        return 1;
    }
    ClassPHP php;
    php.SetDeadline(deadlineMs);
    ClassUpdate update;
    // A reply that yields no version leaves CurrUpdateVersion empty and stops the run below.
    update.ProcessUpdateVersion(php.PostPHPRequestSync(script, QByteArray()));
    if (update.CurrUpdateVersion.isEmpty()) {
        std::fprintf(stderr, "pellimor-data: the update server gave no version\n");
        return 1;
    }
    const QString local = ClassUpdate::GetLocalVersion();
    // Plain string comparison: any other version, newer or older, goes on to the update.
    if (update.CurrUpdateVersion == local) {
        std::printf("already at version %s\n", qPrintable(local));
        return 0;
    }
    if (update.IsMajorUpdate()) {
        std::fprintf(stderr, "pellimor-data: version %s needs a new installation\n", qPrintable(update.CurrUpdateVersion));
        return 1;
    }
    CFileDownload download;
    download.SetDeadline(deadlineMs);
    UpdateInstaller installer(download, DataPaths::AppPath);
    int fileNumber = 0;
    int fileCount = 0;
    // The installer reports which file of how many it is on; the progress handler below reads
    // these two locals by reference, and both live until this function returns, after Run.
    installer.OnFile = [&](int number, int count) {
        fileNumber = number;
        fileCount = count;
    };
    // The third argument of the progress signal is not used here.
    QObject::connect(&download, &CFileDownload::OnProgress, [&](qint64 progress, qint64 max, int, const QString& address) {
        PrintProgress(fileNumber, fileCount, progress, max, address);
    });
    const UpdateInstaller::Report report = installer.Run(update.CurrUpdateListURL, update.CurrUpdateVersion);
    std::fprintf(stderr, "\n");
    std::printf("added %d, replaced %d, kept %d, refused %d, failed %d\n", report.added, report.replaced, report.kept,
                report.refused, report.failed);
    if (!report.keptIn.isEmpty())
        std::printf("the replaced files are kept in %s; \"pellimor-data update --undo\" puts them back\n",
                    qPrintable(report.keptIn));
    // The failures go to standard error one per line, followed by a line saying the run was not
    // completed.
    if (!report.completed) {
        for (const QString& failure : report.failures)
            std::fprintf(stderr, "pellimor-data: %s\n", qPrintable(failure));
        std::fprintf(stderr, "pellimor-data: not updated; the next run tries again\n");
        return 1;
    }
    std::printf("updated to version %s\n", qPrintable(update.CurrUpdateVersion));
    return 0;
}
