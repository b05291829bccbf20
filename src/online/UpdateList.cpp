/*
 * Reads an update list into file entries and checks paths for the installer and the backup. Parse
 * skips the first line, lets each "@" header set the current group, and turns every other line
 * into a File through AddFile, which refuses lines before any header, unsafe paths and addresses
 * that are not web addresses. SafeRelativePath checks a path by its text, Destination by where it
 * resolves on disk. Uncarried follows the reader's own splitting and trimming rules to tell which
 * names a list line cannot carry.
 */
#include "online/UpdateList.h"

#include "online/UpdateServer.h"

#include <QDir>
#include <QFileInfo>

bool UpdateList::Parse(const QStringList& lines) {
    Files.clear();
    Refused = 0;
    RefusedNames.clear();
    // Fewer than three lines are refused before any reading, for example a first line and a header
    // with no file line.
    if (lines.size() < 3)
        return false;
    Group group;
    // Starts at 1: the first line is never read.
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            // A malformed header returns at once; the files already appended stay in Files.
            if (!ReadHeader(line, group))
                return false;
        } else {
            AddFile(group, line);
        }
    }
    return true;
}

bool UpdateList::ReadHeader(const QString& line, Group& group) {
    const QStringList fields = line.mid(1).trimmed().split(QLatin1Char('#'));
    if (fields.size() != 3)
        return false;
    group = {fields.at(0).trimmed(), fields.at(1).trimmed(), fields.at(2).trimmed(), true};
    return true;
}

void UpdateList::AddFile(const Group& group, const QString& name) {
    const QString url = group.baseUrl + name + group.extension;
    const QString relative = SafeRelativePath(group.folder, name + group.extension);
    // group.set is false until the first valid header, so file lines before it are refused.
    if (!group.set || relative.isEmpty() || !UpdateServer::IsWebAddress(url)) {
        ++Refused;
        RefusedNames << name;
        return;
    }
    Files.append({url, relative, group.extension});
}

QString UpdateList::SafeRelativePath(const QString& folder, const QString& fileName) {
    // The file name itself may hold no separator; only the folder may.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return QString();
    QString joined = folder + QLatin1Char('/') + fileName;
    joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    for (const QString& part : joined.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A ".." or a ":" anywhere refuses the whole path; "." parts are dropped, so folder
        // "dat/./x" with "a.dic" gives "dat/x/a.dic", while "../dat" gives "".
        if (part == QLatin1String("..") || part.contains(QLatin1Char(':')))
            return QString();
        if (part != QLatin1String("."))
            parts << part;
    }
    // The last part must be the file name itself, which also refuses an empty name or ".", since
    // those leave no matching part.
    if (parts.isEmpty() || parts.last() != fileName || fileName == QLatin1String(".."))
        return QString();
    return parts.join(QLatin1Char('/'));
}

QString UpdateList::Uncarried(const QString& folder, const QString& baseName, const QString& extension) {
    const QString all = folder + baseName + extension;
    if (all.contains(QLatin1Char('\n')) || all.contains(QLatin1Char('\r')))
        return QStringLiteral("a line break");
    if (all.contains(QLatin1Char('#')))
        return QStringLiteral("a \"#\", which separates the fields of a group line");
    if (baseName.startsWith(QLatin1Char('@')) || baseName.startsWith(QLatin1String("//")))
        return QStringLiteral("a name that reads as a group line or a comment");
    // The folder's own segments are checked as well, so "dat/ x" is refused even though its ends
    // are trimmed.
    for (const QString& part : {baseName, extension, folder}) {
        if (part != part.trimmed())
            return QStringLiteral("leading or trailing spaces, which the reader trims");
    }
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part != part.trimmed())
            return QStringLiteral("leading or trailing spaces, which the reader trims");
    }
    return QString();
}

QString UpdateList::Destination(const QString& root, const QString& relativePath) {
    if (relativePath.isEmpty())
        return QString();
    // An empty canonical path means the root does not exist, and every destination is refused.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return QString();
    const QString destination = QDir(root).filePath(relativePath);
    // The nearest part of the path that exists must resolve to a place inside the installation.
    QFileInfo existing(destination);
    // Walks up to the nearest part that exists, or is a link even if broken, so a file not yet
    // created is judged by the folder it would go into.
    while (!existing.exists() && !existing.isSymLink())
        existing = QFileInfo(existing.absolutePath());
    const QString resolved = existing.canonicalFilePath();
    // The "/" is added so that a sibling such as "/app2" does not pass for root "/app".
    if (resolved != canonicalRoot && !resolved.startsWith(canonicalRoot + QLatin1Char('/')))
        return QString();
    return destination;
}
