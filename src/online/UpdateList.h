#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An update list: a first line that is not read, then groups that start with a header
// "@" + extension + "#" + base address + "#" + folder, each followed by file names without
// extension. "//" lines and empty lines are ignored.
class UpdateList {
public:
    struct File {
        QString url;
        // Inside the installation folder, with "/" separators and no leading one.
        QString relativePath;
        QString extension;
    };

    // False when the list has fewer than three lines or a header has other than three fields;
    // the files before a malformed header are kept in Files.
    bool Parse(const QStringList& lines);

    // The relative path a folder and file name make, or "" when it could leave the installation:
    // a ".." part, a drive letter or an empty name. Backslashes count as separators.
    static QString SafeRelativePath(const QString& folder, const QString& fileName);
    // Why a file of this folder, base name and extension cannot be named in a list ("" when it
    // can): the reader would take its line for a header or a comment, split or trim it, or it has
    // a line break.
    static QString Uncarried(const QString& folder, const QString& baseName, const QString& extension);
    // The absolute destination under root, or "" when it is unsafe or reaches outside through a
    // symbolic link.
    static QString Destination(const QString& root, const QString& relativePath);

    QList<File> Files;
    // File lines refused: unsafe names, bad addresses, or lines before the first header.
    int Refused = 0;
    QStringList RefusedNames;

private:
    struct Group {
        QString extension;
        QString baseUrl;
        QString folder;
        bool set = false;
    };
    bool ReadHeader(const QString& line, Group& group);
    void AddFile(const Group& group, const QString& name);
};
