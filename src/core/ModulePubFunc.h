#pragma once

#include <QString>
#include <QStringList>

// Shared text and file helpers.
namespace ModulePubFunc {

// Removes spaces (only the space character) at both ends, as the data files expect.
QString TrimSpaces(const QString& text);
QStringView TrimSpaces(QStringView text);

QString CleanText(const QString& text);
// The lines of a typed or pasted text: CR dropped, split at LF.
QStringList SplitLines(const QString& text);
bool IsValidEnglish(const QString& text);
QString NormalizeChinese(const QString& text);
QString WordKey(const QString& text);
// text.toUpper(): quick for plain ASCII, and text itself when nothing changes.
QString UpperCase(QString text);
// Whether WordKey drops this character (controls, space, "." and "-").
bool IsDroppedFromKey(QChar c);

// The leading decimal number of a text, rounded down; 0 when there is none.
qint64 LeadingNumber(const QString& text);
// LeadingNumber clamped into the signed 16-bit range.
qint16 LeadingNumber16(const QString& text);

void DeleteFileIfExists(const QString& path);
void CopyFileQuietly(const QString& source, const QString& target);
QString ParentFolderOf(const QString& path);

// The path with each of its parts matched to an existing file or folder without regard to letter
// case; parts that match nothing keep their spelling. Data made on Windows mixes APPLE.enw and
// apple.enw.
QString ResolvePath(const QString& path);
bool FileExists(const QString& path);

// CR LF, the 1-based line number as four digits, ":" and the line: one entry of a report.
QString NumberedLine(qsizetype lineNumber, const QString& line);
bool FolderExists(const QString& path);

} // namespace ModulePubFunc
