#include "online/CFileDownload.h"

#include "online/ReplyGuard.h"
#include "online/UpdateServer.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

CFileDownload::~CFileDownload() {
    AbortDownloading();
}

bool CFileDownload::StartDownloading(const QString& srcURL, const QString& destFile) {
    if (busy || !UpdateServer::IsWebAddress(srcURL))
        return false;
    QSaveFile file(destFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QNetworkRequest request{QUrl(srcURL)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(stallMs);
    busy = true;
    emit Started(srcURL);
    QNetworkReply* reply = manager.get(request);
    running = reply;
    guard = new ReplyGuard(reply, deadlineMs, MaxFileBytes);
    bool unwritten = false;
    const auto take = [&] {
        if (reply->isOpen() && file.write(reply->readAll()) < 0) {
            unwritten = true;
            guard->Cut();
        }
    };
    QEventLoop loop;
    connect(reply, &QNetworkReply::readyRead, &loop, take);
    connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        emit OnProgress(received, qMax<qint64>(total, 0), UpdateServer::HttpStatus(*reply), srcURL);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    take();
    const bool complete = !unwritten && guard->Whole(file.size());
    reply->deleteLater();
    busy = false;
    if (!complete) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void CFileDownload::AbortDownloading() {
    if (running && guard)
        guard->Cut();
    busy = false;
}
