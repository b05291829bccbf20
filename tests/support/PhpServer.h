#pragma once

#include <QProcess>
#include <QString>

// PHP's built-in web server on 127.0.0.1 serving a folder, for as long as the object lives.
class PhpServer {
public:
    explicit PhpServer(const QString& folder);
    ~PhpServer();

    bool IsRunning() const { return running; }
    // "http://127.0.0.1:PORT"
    QString Address() const { return address; }
    // The request lines the server logged so far.
    QString Log();

private:
    QProcess process;
    QString address;
    QString log;
    bool running = false;
};
