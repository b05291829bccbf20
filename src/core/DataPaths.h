#pragma once

#include <QString>

// Where the data files live: every path is the installation folder followed by a fixed relative
// path. When the installation folder cannot be written (an installed package), everything the
// program writes goes to a user folder instead, and reads look there first.
namespace DataPaths {

// The installation folder, without a trailing separator.
extern QString AppPath;
// Where writes go: AppPath, or the user's own data folder when AppPath cannot be written.
extern QString UserPath;
// The file of the user folder when it is there or the installation has none, otherwise the
// installation's.
QString DataPath(const QString& relative);
// A path under the installation folder as read: the user folder's copy when there is one.
QString ForReading(const QString& path);
// A path under the installation folder as written: the same place in the user folder, whose
// folders are made as needed.
QString ForWriting(const QString& path);
// False while a check reads an installation: every write then fails and changes nothing.
extern bool WritesAllowed;
// Whether writes go to a user folder apart from the installation.
bool IsSeparate();
// UserPath = AppPath when AppPath can be written, otherwise userFolder.
void ChooseUserPath(const QString& userFolder);
// The installation folder of a program file: its own folder when that holds the data, otherwise
// ../share/pellimor as an installed package lays it out.
QString InstallationOf(const QString& programFolder);

extern QString StdDicPath;
extern QString UsrDicPath;
extern QString UserNamePath;
void InitDataPaths();

// The recording of a word key: folder voice, key, ".enw".
QString VoicePath(const QString& key);

// A data folder of root (by default the folder writes go to: dat, usrdat, voice, pics and the
// others the program keeps) that is a symbolic link, "" when none: the program and the update
// both refuse such a folder, since the update never writes through a link.
QString LinkedFolder(const QString& root = QString());
// What the program and the update say about it.
QString LinkedFolderMessage(const QString& folder);

} // namespace DataPaths
