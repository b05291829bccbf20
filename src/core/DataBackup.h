#pragma once

#include <QByteArray>
#include <QString>

// Copies of data files that did not load cleanly, kept in usrdat/backup before the program
// writes the file again: "<file name>.<yyyyMMdd-HHmmss>", the first copy and the newest few
// after it per file. The folder also remembers what the program last wrote to each data file,
// so that a file the program wrote itself is never taken for new damage.
namespace DataBackup {

constexpr int CopiesKept = 5;

QString Folder();
// Copies the file's bytes as they are; the copy's path, or "" when nothing could be copied.
// Bytes already kept are not copied again: the earlier copy's path is returned.
QString KeepCopy(const QString& path);

// The copy that holds exactly the file's bytes, or "" when there is none.
QString KeptCopy(const QString& path);

// Notes what the program has just written to a data file.
void NoteWritten(const QString& path, const QByteArray& bytes);
// Whether the file holds exactly what the program last wrote to it.
bool IsOwnWriting(const QString& path);

// A file the program found there but could not read is left alone for the rest of the run:
// writing it would replace what the learner made with what little the program knows.
void LeaveAlone(const QString& path);
bool IsLeftAlone(const QString& path);
void ForgetLeftAlone();
// Whether the learner was told that the file, as it is now, cannot be read; noting that.
bool WasToldUnreadable(const QString& path);
void NoteToldUnreadable(const QString& path);

} // namespace DataBackup
