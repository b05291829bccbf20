/*
 * Runs PHP's built-in web server as a child process on a free local port, and counts it as running
 * only once the port accepts connections.
 */
#include "support/PhpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Port 0 lets the system choose a free port; the probe stops listening when it goes out of scope,
// which leaves the number for php.
quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool Accepts(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

} // namespace

PhpServer::PhpServer(const QString& folder) {
    const quint16 port = FreePort();
    address = QStringLiteral("http://127.0.0.1:%1").arg(port);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A slow script must not hold up the requests after it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PHP_CLI_SERVER_WORKERS"), QStringLiteral("4"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("php"), {QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port),
                                          QStringLiteral("-t"), folder});
    if (!process.waitForStarted(5000))
        return;
    // running stays false if php does not start within 5 s or accepts no connection within 10 s,
    // where each attempt waits up to 200 ms.
    running = QTest::qWaitFor([port] { return Accepts(port); }, 10000);
}

PhpServer::~PhpServer() {
    process.kill();
    process.waitForFinished(5000);
}

// readAll drains the merged output, so each call appends only the new part to the log.
QString PhpServer::Log() {
    log += QString::fromUtf8(process.readAll());
    return log;
}
