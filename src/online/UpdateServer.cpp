#include "online/UpdateServer.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"

#include <QNetworkReply>
#include <QStringList>
#include <QUrl>

namespace UpdateServer {

bool IsWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QString Address() {
    QStringList lines;
    if (!ModuleCrpt::ReadTextLines(DataPaths::DataPath(QStringLiteral("/dat/server.txt")), lines) || lines.isEmpty())
        return QString();
    QString address = lines.first().trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return IsWebAddress(address) ? address : QString();
}

QString VersionScript() {
    const QString address = Address();
    return address.isEmpty() ? QString() : address + QStringLiteral("/pellimor100/php/getupdatelist.php");
}

QString DownloadPage() {
    const QString address = Address();
    return address.isEmpty() ? QString() : address + QStringLiteral("/resdown.html");
}

int HttpStatus(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace UpdateServer
