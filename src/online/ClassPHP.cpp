/*
 * Sends form posts to the update server's scripts, with each reply held by a ReplyGuard to a
 * deadline and a size cap and counted only when it arrived whole. The asynchronous post marks
 * itself busy through ItemProcessing until its reply finishes, and the synchronous post waits in a
 * local event loop.
 */
#include "online/ClassPHP.h"

#include "core/ModuleCrpt.h"
#include "online/ReplyGuard.h"
#include "online/UpdateServer.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

constexpr int StallMs = 30000;
// A script's answer is a line or two; anything far larger is no answer.
constexpr qint64 MaxAnswerBytes = 64 * 1024;

} // namespace

QNetworkReply* ClassPHP::Post(const QString& phpURL, const QByteArray& postPara) {
    QNetworkRequest request{QUrl(phpURL)};
    request.setRawHeader("CONTENT-TYPE", "application/x-www-form-urlencoded");
    // Gives up a reply after this long with no data, while the guard's deadline bounds the whole
    // exchange.
    request.setTransferTimeout(StallMs);
    // An answer is a line: uncompressed, its length tells whether it came whole.
    request.setRawHeader("Accept-Encoding", "identity");
    // Redirects are followed, except one from HTTPS to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return XMLObject.post(request, postPara);
}

void ClassPHP::PostPHPRequestAsync(const QString& itemToProcess, const QString& phpURL, const QByteArray& postPara,
                                   QObject* context, Response response) {
    if (!ItemProcessing.isEmpty() || !UpdateServer::IsWebAddress(phpURL))
        return;
    ItemProcessing = itemToProcess;
    QNetworkReply* reply = Post(phpURL, postPara);
    // The guard is the reply's child, so it is deleted with the reply.
    auto* guard = new ReplyGuard(reply, deadlineMs, MaxAnswerBytes);
    const QPointer<QObject> asker(context);
    connect(reply, &QNetworkReply::finished, this, [this, reply, guard, response, asker] {
        const QByteArray body = reply->readAll();
        // The status passed on is 200 only when the guard finds the reply whole, and 0 otherwise,
        // for other HTTP statuses too. A destroyed context object skips the callback.
        if (asker)
            response(guard->Whole(body.size()) ? 200 : 0, body);
        // Also when the asker is gone (a window closed first): later requests are not dropped.
        ClearItemProcessing();
    });
    // Connected after the callback, so the reply is deleted only after the callback has read it.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

QString ClassPHP::PostPHPRequestSync(const QString& phpURL, const QByteArray& postPara) {
    const QString busy = QStringLiteral("网络繁忙，请稍后再试！");
    if (!UpdateServer::IsWebAddress(phpURL))
        return busy;
    QNetworkReply* reply = Post(phpURL, postPara);
    const ReplyGuard* guard = new ReplyGuard(reply, deadlineMs, MaxAnswerBytes);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    // The deletion waits for the event loop, so the reply and its child guard can still be read
    // below.
    reply->deleteLater();
    const QByteArray body = reply->readAll();
    return guard->Whole(body.size()) ? ModuleCrpt::DecodeText(body) : busy;
}
