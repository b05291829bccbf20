#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

// Holds one reply to its limits: past its deadline or its size cap it is cut off, whatever the
// server does, and only a reply that arrived whole counts.
class ReplyGuard : public QObject {
public:
    ReplyGuard(QNetworkReply* reply, int deadlineMs, qint64 maxBytes);

    // After the reply finished: status 200, no error, not cut off, and as long as its header said.
    bool Whole(qint64 receivedBytes) const;
    // Cuts the reply off now (a cancel).
    void Cut();

private:
    QPointer<QNetworkReply> reply;
    QTimer deadline;
    qint64 maxBytes;
    bool cut = false;
};
