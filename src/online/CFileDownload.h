#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;
class ReplyGuard;

// Downloads one address into one file, reporting progress. The call blocks but lets window events
// run. The file is written beside its destination and takes its place only after a complete
// download with status 200, so a failed download never costs the file it was to replace. A
// compressed body is unpacked here and counts only when its stream ended; a redirect to another
// server is refused. A download that takes longer than its deadline, or grows past the size cap,
// is given up.
class CFileDownload : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxFileBytes = 200LL * 1024 * 1024;

    ~CFileDownload() override;

    // False at once while another download runs, and for anything but a complete download.
    bool StartDownloading(const QString& srcURL, const QString& destFile);
    void AbortDownloading();
    bool IsBusy() const { return busy; }
    // A download with no data for this long is given up.
    void SetStallTimeout(int milliseconds) { stallMs = milliseconds; }
    // A download not done in this time is given up, however steadily data comes.
    void SetDeadline(int milliseconds) { deadlineMs = milliseconds; }

signals:
    void Started(const QString& srcURL);
    // lStatusCode is the HTTP status once the reply's header arrived, otherwise 0; sStatusText
    // is the address.
    void OnProgress(qint64 lProgress, qint64 lMaxProgress, int lStatusCode, const QString& sStatusText);

private:
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> running;
    QPointer<ReplyGuard> guard;
    bool busy = false;
    int stallMs = 30000;
    int deadlineMs = 120000;
};
