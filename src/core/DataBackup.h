#pragma once

#include <QString>

// Copies of data files that did not load cleanly, kept in usrdat/backup before the program
// writes the file again: "<file name>.<yyyyMMdd-HHmmss>", the newest few per file.
namespace DataBackup {

constexpr int CopiesKept = 5;

QString Folder();
// Copies the file's bytes as they are; the copy's path, or "" when nothing could be copied.
QString KeepCopy(const QString& path);

} // namespace DataBackup
