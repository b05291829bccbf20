/*
 * Downloads one address into a file and waits for it by running a local event loop until the reply
 * finishes. QSaveFile holds the bytes apart and commits them only when the body arrived whole,
 * decoded without failure and stayed within MaxFileBytes, so a failed download leaves destFile
 * untouched. ReplyGuard enforces the deadline and size limit and can cut the reply. Redirects go
 * through the same-origin check, and busy refuses a second start while the loop runs.
 */
#include "online/CFileDownload.h"

#include "online/ContentDecoder.h"
#include "online/ReplyGuard.h"
#include "online/UpdateServer.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <memory>

CFileDownload::~CFileDownload() {
    AbortDownloading();
}

bool CFileDownload::StartDownloading(const QString& srcURL, const QString& destFile) {
    // A call made while a download runs, even from a slot during its event loop, returns false.
    if (busy || !UpdateServer::IsWebAddress(srcURL))
        return false;
    QSaveFile file(destFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QNetworkRequest request{QUrl(srcURL)};
    // The cache is neither read nor written.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The list names the addresses: a redirect may stay on the same server only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // The transfer is abandoned when no bytes move for stallMs.
    request.setTransferTimeout(stallMs);
    // Asked for by name, a compressed body reaches us as it came, so its length and its end can
    // be checked before it is unpacked.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    busy = true;
    emit Started(srcURL);
    QNetworkReply* reply = manager.get(request);
    running = reply;
    guard = new ReplyGuard(reply, deadlineMs, MaxFileBytes);
    bool unwritten = false;
    qint64 raw = 0;
    // Made once the header is there: it names the encoding.
    std::unique_ptr<ContentDecoder> decoder;
    // Made on first use, so the Content-Encoding header has arrived by then.
    const auto decoding = [&]() -> ContentDecoder& {
        if (!decoder)
            decoder = std::make_unique<ContentDecoder>(QString::fromLatin1(reply->rawHeader("Content-Encoding")));
        return *decoder;
    };
    const auto take = [&] {
        if (!reply->isOpen())
            return;
        const QByteArray piece = reply->readAll();
        // raw counts bytes as received, before decoding, for the guard's completeness check.
        raw += piece.size();
        const QByteArray bytes = decoding().Feed(piece);
        // Failed decoding, a failed write or a decoded file over MaxFileBytes cuts the reply and
        // marks the download unwritten.
        if (decoding().Failed() || file.write(bytes) < 0 || file.size() > MaxFileBytes) {
            unwritten = true;
            guard->Cut();
        }
    };
    QEventLoop loop;
    connect(reply, &QNetworkReply::readyRead, &loop, take);
    connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        emit OnProgress(received, qMax<qint64>(total, 0), UpdateServer::HttpStatus(*reply), srcURL);
    });
    connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        if (UpdateServer::SameOrigin(QUrl(srcURL), reply->url().resolved(target)))
            emit reply->redirectAllowed();
        else
            guard->Cut();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    // Reads whatever arrived with the finish or before the loop could start.
    take();
    // The body must be complete both as received and as decoded.
    const bool complete = !unwritten && guard->Whole(raw) && decoding().Whole();
    reply->deleteLater();
    busy = false;
    if (!complete) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void CFileDownload::AbortDownloading() {
    // busy is cleared at once, while the running reply is cut through its guard.
    if (running && guard)
        guard->Cut();
    busy = false;
}
