#pragma once

#include <QObject>
#include <QString>

class ClassPHP;

// Asks the update server for the newest version and its update list, and words the result for
// the main menu's version label.
class ClassUpdate : public QObject {
    Q_OBJECT
public:
    // The first line of dat/update.dat, cleaned, or "12.0" when it cannot be read.
    static QString GetLocalVersion();
    // The label's text before any reply.
    static QString LocalVersionText();

    // Does nothing without a server address, or while another post is in flight.
    void RequestUpdateVersion(ClassPHP& php);
    // A complete reply: handled only with status 200 while the version request is in flight.
    void DefaultFun(ClassPHP& php, int status, const QByteArray& body);
    // "version<Br>list address"; any other reply changes nothing.
    void ProcessUpdateVersion(const QString& strEcho);
    // The newest version's first two characters read as a larger number than the local one's:
    // a new installation is needed.
    bool IsMajorUpdate() const;
    // After a completed update: the new version is the local one.
    void MarkUpdated();

    QString CurrUpdateVersion;
    QString CurrUpdateListURL;

signals:
    void VersionTextChanged(const QString& text);
};
