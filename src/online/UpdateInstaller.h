#pragma once

#include "online/ConfinedFolder.h"

#include <QString>
#include <QStringList>

class CFileDownload;

// Fetches an update list and the files it names into an installation folder: ".dic" and ".cik"
// files are replaced (the family's own merged), files of other kinds only added when missing.
// Every write stays inside the folder writes go to. The new version is recorded only when every
// file of the list arrived and passed its check; otherwise the next run tries again.
class UpdateInstaller {
public:
    struct Report {
        bool completed = false;
        int added = 0;
        int replaced = 0;
        int kept = 0;
        int refused = 0;
        int failed = 0;
        // The list's address or the files' paths that did not arrive or were refused, with why.
        QStringList failures;
    };

    UpdateInstaller(CFileDownload& download, const QString& root);

    Report Run(const QString& listURL, const QString& newVersion);
    // Stops the download under way and every one after it.
    void Cancel();

private:
    void Fetch(const QString& url, const QString& relativePath, const QString& extension, Report& report);
    // Downloads into a file of the write folder's tmp/, read back and removed.
    bool Download(const QString& url, const QString& staging, QByteArray& bytes);
    static QByteArray CurrentBytes(const QString& path);

    CFileDownload& download;
    QString root;
    ConfinedFolder writes;
    bool cancelled = false;
};
