#pragma once

#include <QString>

class CFileDownload;

// Fetches an update list and the files it names into an installation folder: ".dic" and ".cik"
// files are replaced, files of other kinds only added when missing. The version file is written
// only when the whole list was processed.
class UpdateInstaller {
public:
    struct Report {
        bool completed = false;
        int added = 0;
        int replaced = 0;
        int kept = 0;
        int refused = 0;
        int failed = 0;
    };

    UpdateInstaller(CFileDownload& download, const QString& root);

    Report Run(const QString& listURL, const QString& newVersion);

private:
    QString ListPath() const;
    static QString Target(const QString& path);
    void Fetch(const QString& url, const QString& relativePath, const QString& extension, Report& report);

    CFileDownload& download;
    QString root;
};
