/*
 * Cuts a reply off past its deadline or size cap, and once the reply has finished, judges whether
 * it arrived whole.
 */
#include "online/ReplyGuard.h"

#include "online/UpdateServer.h"

// Parented to the reply so it is deleted with it; the QPointer becomes null if the reply goes
// first.
ReplyGuard::ReplyGuard(QNetworkReply* reply, int deadlineMs, qint64 maxBytes)
    : QObject(reply), reply(reply), maxBytes(maxBytes) {
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &ReplyGuard::Cut);
    deadline.start(deadlineMs);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // total is -1 when no length is known, and then only received counts.
        if (received > this->maxBytes || total > this->maxBytes)
            Cut();
    });
}

void ReplyGuard::Cut() {
    cut = true;
    if (reply && reply->isRunning())
        reply->abort();
}

bool ReplyGuard::Whole(qint64 receivedBytes) const {
    if (cut || !reply || reply->error() != QNetworkReply::NoError || UpdateServer::HttpStatus(*reply) != 200)
        return false;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // E.g. a header of 120 with 80 bytes read is not whole; with no header, any length passes.
    return !length.isValid() || length.toLongLong() == receivedBytes;
}
