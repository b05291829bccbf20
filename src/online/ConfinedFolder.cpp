/*
 * Resolves paths under one root folder part by part, refusing symbolic links, "." and "..", and
 * writes through a temporary file that replaces the target only on commit.
 */
#include "online/ConfinedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

ConfinedFolder::ConfinedFolder(const QString& root) : root(root) {}

QString ConfinedFolder::Prepare(const QString& relative) const {
    // Empty parts are skipped, so "a//b" and "/a/b" both resolve to root/a/b.
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || !QDir().mkpath(root))
        return QString();
    QString path = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts.at(i) == QLatin1String("..") || parts.at(i) == QLatin1String("."))
            return QString();
        path += QLatin1Char('/') + parts.at(i);
        const QFileInfo part(path);
        if (part.isSymLink())
            return QString();
        const bool folder = i + 1 < parts.size();
        if (folder && !part.exists() && !QDir().mkdir(path))
            return QString();
        // A fresh QFileInfo is read for a folder, because part was read before mkdir made it. The
        // last part must not be a folder.
        if (folder ? !QFileInfo(path).isDir() : part.isDir())
            return QString();
    }
    return path;
}

bool ConfinedFolder::Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = Prepare(relative);
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // A failed or short write is cancelled, so the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
