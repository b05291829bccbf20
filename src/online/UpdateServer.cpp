/*
 * Derives the update service's addresses from the first line of dat/server.txt and offers small
 * URL checks. Address reads and validates that line; VersionScript and DownloadPage append fixed
 * paths to it and are empty whenever it is.
 */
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
    // A missing file or an empty one means no server.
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

bool SameOrigin(const QUrl& a, const QUrl& b) {
    const auto port = [](const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); };
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

int HttpStatus(const QNetworkReply& reply) {
    // Before the header arrives the attribute is empty, and toInt gives 0.
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace UpdateServer
