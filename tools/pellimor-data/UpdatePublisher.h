#pragma once

#include <QString>
#include <QStringList>

// Writes a folder any PHP-capable web server can serve as the update server: the version script,
// the update list (GB18030 text) and the files it names. Each file is given by its path inside
// the installation, relative to the working folder, which is also where it is read from.
class UpdatePublisher {
public:
    UpdatePublisher(const QString& folder, const QString& version, const QString& baseUrl);

    bool Publish(const QStringList& files);
    QString Error() const { return error; }

private:
    // Whether a file can be published: a path inside the installation, no learner's file, and a
    // name the update list can carry.
    bool Check(const QString& relative);
    bool CopyFile(const QString& relative);
    bool WriteScript();
    bool WriteList(const QStringList& files);

    QString folder;
    QString version;
    QString baseUrl;
    QString error;
};
