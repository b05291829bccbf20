/*
 * Turns a list of installation-relative files into a folder a web server can serve. Under
 * pellimor100/ it puts copies of the files, an encoded update list that groups them, and a PHP
 * script that echoes the version and the list's address. Publish first validates the base address
 * and the version, then checks every file before copying any, so a bad name stops the run before
 * anything is copied. Only then does it copy the files, write the list and, last, write the
 * script. Each step that fails sets the text Error returns and stops the run; copies made by
 * earlier steps stay in place.
 */
#include "UpdatePublisher.h"

#include "core/ModuleCrpt.h"
#include "online/UpdateList.h"
#include "online/UpdateServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

// Both paths are relative to the output folder; FilesFolder also appears in every group's download
// address, so the copies and the list agree on where files live.
const QString FilesFolder = QStringLiteral("pellimor100/files/");
const QString ListPath = QStringLiteral("pellimor100/updatelist.txt");

} // namespace

UpdatePublisher::UpdatePublisher(const QString& folder, const QString& version, const QString& baseUrl)
    : folder(folder), version(version), baseUrl(baseUrl) {
    while (this->baseUrl.endsWith(QLatin1Char('/')))
        this->baseUrl.chop(1);
}

bool UpdatePublisher::Publish(const QStringList& files) {
    if (!UpdateServer::IsWebAddress(baseUrl)) {
        error = QStringLiteral("the base address must be an http or https address: ") + baseUrl;
        return false;
    }
    // The script separates the version from the list's address with <Br>, so a version may not
    // hold '<', and a blank version is refused too.
    if (version.trimmed().isEmpty() || version.contains(QLatin1Char('<'))) {
        error = QStringLiteral("a version is a plain text such as 12.1");
        return false;
    }
    // Nothing is published when any file cannot be.
    for (const QString& file : files) {
        if (!Check(file))
            return false;
    }
    // Copying starts only after every Check has passed.
    for (const QString& file : files) {
        if (!CopyFile(file))
            return false;
    }
    // The script is written after the list it points to.
    return WriteList(files) && WriteScript();
}

bool UpdatePublisher::Check(const QString& relative) {
    const QFileInfo info(relative);
    // An empty result from SafeRelativePath counts as unsafe; a non-empty one is the form used for
    // the learner-folder test and for the copy's target.
    const QString safe = UpdateList::SafeRelativePath(info.path(), info.fileName());
    // A file without an extension is refused as well, since the list groups files by extension.
    if (QDir::isAbsolutePath(relative) || safe.isEmpty() || info.suffix().isEmpty()) {
        error = QStringLiteral("not a file path inside the installation: ") + relative;
        return false;
    }
    // A learner's files are the family's own: an update never carries them.
    if (safe.startsWith(QLatin1String("usrdat/"), Qt::CaseInsensitive)) {
        error = QStringLiteral("a learner's file is never published: ") + relative;
        return false;
    }
    // A file in the working folder itself has the path '.', which counts as no folder.
    const QString folderPart = info.path() == QLatin1String(".") ? QString() : info.path();
    // Uncarried gets the parts the list will hold (folder, base name, dotted extension) and
    // returns why the list cannot name them, or an empty string when it can.
    const QString why = UpdateList::Uncarried(folderPart, info.completeBaseName(), QLatin1Char('.') + info.suffix());
    if (!why.isEmpty()) {
        error = QStringLiteral("an update list cannot name %1: %2").arg(relative, why);
        return false;
    }
    return true;
}

bool UpdatePublisher::CopyFile(const QString& relative) {
    const QFileInfo info(relative);
    const QString safe = UpdateList::SafeRelativePath(info.path(), info.fileName());
    // The copy keeps its relative path under the files folder; for example pics/cat.enp goes to
    // <folder>/pellimor100/files/pics/cat.enp.
    const QString target = QDir(folder).filePath(FilesFolder + safe);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // An existing copy is removed first, because QFile::copy does not overwrite a file.
    QFile::remove(target);
    if (!QFile::copy(relative, target)) {
        error = QStringLiteral("cannot copy ") + relative;
        return false;
    }
    return true;
}

bool UpdatePublisher::WriteList(const QStringList& files) {
    // One group per folder and extension, in the order the files were given.
    QMap<QString, QStringList> groups;
    // QMap iterates in key order, so this list keeps the order in which each group first appeared.
    QStringList order;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QString folderPart = info.path() == QLatin1String(".") ? QString() : info.path() + QLatin1Char('/');
        const QString key = QLatin1Char('.') + info.suffix() + QLatin1Char('#') + baseUrl + QLatin1Char('/') +
                            FilesFolder + folderPart + QLatin1Char('#') + QLatin1Char('/') + folderPart;
        if (!groups.contains(key))
            order << key;
        // Only the base name is listed; the extension comes from the group's header.
        groups[key] << info.completeBaseName();
    }
    // The first line names the version; each group follows as an @ header line and then its base
    // names, one per line.
    QString text = QStringLiteral("Pellimor update ") + version + QLatin1Char('\n');
    for (const QString& key : order)
        text += QLatin1Char('@') + key + QLatin1Char('\n') + groups.value(key).join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!ModuleCrpt::WriteFileBytes(QDir(folder).filePath(ListPath), ModuleCrpt::EncodeText(text))) {
        error = QStringLiteral("cannot write the update list");
        return false;
    }
    return true;
}

bool UpdatePublisher::WriteScript() {
    QString reply = version + QStringLiteral("<Br>") + baseUrl + QLatin1Char('/') + ListPath;
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again and the reply stays one single-quoted PHP literal; for example it's becomes
    // it\'s.
    reply.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    const QString script = QStringLiteral("<?php\n// Answers the version request: the newest version, then the update list's address.\n"
                                          "echo '") + reply + QStringLiteral("';\n");
    const QString path = QDir(folder).filePath(QStringLiteral("pellimor100/php/getupdatelist.php"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ModuleCrpt::WriteFileBytes(path, script.toUtf8())) {
        error = QStringLiteral("cannot write the version script");
        return false;
    }
    return true;
}
