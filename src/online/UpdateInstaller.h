#pragma once

#include "online/ConfinedFolder.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CFileDownload;
class UpdateBackup;
class UpdateList;

// Fetches an update list and the files it names into an installation folder: ".dic" and ".cik"
// files are replaced (the family's own merged), files of other kinds only added when missing.
// Every write stays inside the folder writes go to. Replaced files go in together at the end, and
// only when they take away no word the courses or learners use and no unit's scores; each is kept
// first (UpdateBackup), so the update can be undone. The new version is recorded only when every
// file of the list arrived and passed its checks; otherwise the next run tries again.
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
        // What the replacements would have taken away, when they were refused for it.
        QStringList harms;
        // Where the files this update replaced are kept; "" when it replaced none.
        QString keptIn;
    };

    // An update names at most this many files and brings at most this many bytes; a list that
    // names more is refused whole, and the downloads stop at the size.
    static constexpr int DefaultMaxFiles = 10000;
    static constexpr qint64 DefaultMaxBytes = 1024LL * 1024 * 1024;

    UpdateInstaller(CFileDownload& download, const QString& root);
    ~UpdateInstaller();

    void SetLimits(int files, qint64 bytes) {
        maxFiles = files;
        maxBytes = bytes;
    }
    // Called before each file of the list: its 1-based number and the number of files.
    std::function<void(int, int)> OnFile;

    Report Run(const QString& listURL, const QString& newVersion);
    // Stops the download under way and every one after it.
    void Cancel();
    // Puts back the files the last update replaced, and its version; false when there was none
    // or a file could not be put back. restored: the paths put back.
    bool Undo(QStringList& restored);

private:
    struct Replacement {
        QString relative;
        QByteArray bytes;
    };

    bool TakeList(const QString& listURL, UpdateList& list, Report& report);
    void Fetch(const QString& url, const QString& relativePath, const QString& extension, Report& report);
    void AddNew(const QString& relative, const QByteArray& bytes, Report& report);
    void Install(Report& report);
    bool Replace(const QString& relative, const QByteArray& bytes, Report& report);
    // Downloads into a file of the write folder's tmp/, read back and removed.
    bool Download(const QString& url, const QString& staging, QByteArray& bytes);
    QByteArray InstalledBytes(const QString& relative) const;
    QByteArray CurrentBytes(const QString& relative) const;

    CFileDownload& download;
    QString root;
    ConfinedFolder writes;
    bool cancelled = false;
    // Replacements by their path in lower case, waiting for the end of the list.
    QMap<QString, Replacement> pending;
    std::unique_ptr<UpdateBackup> backup;
    bool backupReady = false;
    int maxFiles = DefaultMaxFiles;
    qint64 maxBytes = DefaultMaxBytes;
    qint64 receivedBytes = 0;
    bool tooLarge = false;
};
