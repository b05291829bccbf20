#include "online/ClassPHP.h"

#include "core/ModuleCrpt.h"
#include "online/UpdateServer.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int StallMs = 30000;

} // namespace

QNetworkReply* ClassPHP::Post(const QString& phpURL, const QByteArray& postPara) {
    QNetworkRequest request{QUrl(phpURL)};
    request.setRawHeader("CONTENT-TYPE", "application/x-www-form-urlencoded");
    request.setTransferTimeout(StallMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return XMLObject.post(request, postPara);
}

void ClassPHP::PostPHPRequestAsync(const QString& itemToProcess, const QString& phpURL, const QByteArray& postPara,
                                   QObject* context, Response response) {
    if (!ItemProcessing.isEmpty() || !UpdateServer::IsWebAddress(phpURL))
        return;
    ItemProcessing = itemToProcess;
    QNetworkReply* reply = Post(phpURL, postPara);
    connect(reply, &QNetworkReply::finished, context, [reply, response] { response(UpdateServer::HttpStatus(*reply), reply->readAll()); });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

QString ClassPHP::PostPHPRequestSync(const QString& phpURL, const QByteArray& postPara) {
    const QString busy = QStringLiteral("网络繁忙，请稍后再试！");
    if (!UpdateServer::IsWebAddress(phpURL))
        return busy;
    QNetworkReply* reply = Post(phpURL, postPara);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return UpdateServer::HttpStatus(*reply) == 200 ? ModuleCrpt::DecodeText(reply->readAll()) : busy;
}
