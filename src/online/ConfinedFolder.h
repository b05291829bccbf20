#pragma once

#include <QByteArray>
#include <QString>

// A folder the update writes into and nothing outside it: no part of a path below it may be a
// symbolic link, so a link planted in the user's data folder cannot send a write elsewhere.
class ConfinedFolder {
public:
    explicit ConfinedFolder(const QString& root);

    // The absolute path of a relative path ("/" separators), its folders made one by one; "" when
    // a part of it is a symbolic link, "..", or a file where a folder should be.
    QString Prepare(const QString& relative) const;
    // Replaces the file atomically; false when the path is refused or the write fails.
    bool Write(const QString& relative, const QByteArray& bytes) const;
    const QString& Root() const { return root; }

private:
    QString root;
};
