#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <functional>

// Form posts to the update server's scripts. One asynchronous post may be in flight at a time;
// ItemProcessing is cleared once its reply finished and the callback ran.
class ClassPHP : public QObject {
public:
    // Called once the reply is complete, with its HTTP status (0 when none came) and body.
    using Response = std::function<void(int status, const QByteArray& body)>;

    // Dropped while another post is in flight or when the address is not a web address.
    void PostPHPRequestAsync(const QString& itemToProcess, const QString& phpURL, const QByteArray& postPara,
                             QObject* context, Response response);
    // The decoded reply, or "网络繁忙，请稍后再试！" when the status is not 200.
    QString PostPHPRequestSync(const QString& phpURL, const QByteArray& postPara);
    void ClearItemProcessing() { ItemProcessing.clear(); }
    // An answer not complete in this time is given up, and counts as none.
    void SetDeadline(int milliseconds) { deadlineMs = milliseconds; }

    QString ItemProcessing;

private:
    QNetworkReply* Post(const QString& phpURL, const QByteArray& postPara);

    QNetworkAccessManager XMLObject;
    int deadlineMs = 30000;
};
