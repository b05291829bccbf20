#pragma once

#include <QString>

class QNetworkReply;
class QUrl;

// Where the update service lives: the first line of dat/server.txt. Without that file the
// program never touches the network.
namespace UpdateServer {

// True for an http or https address with a host.
bool IsWebAddress(const QString& address);
// The server's address without a trailing "/", or "" when there is none or it is not a web address.
QString Address();
QString VersionScript();
QString DownloadPage();
// Whether two addresses share scheme, host and port: where a download may be redirected.
bool SameOrigin(const QUrl& a, const QUrl& b);
// The reply's HTTP status, 0 before its header arrived.
int HttpStatus(const QNetworkReply& reply);

} // namespace UpdateServer
