#pragma once

#include <QString>

// Where the data files live: every path is the installation folder followed by a fixed relative
// path.
namespace DataPaths {

// The installation folder (the program file's folder), without a trailing separator.
extern QString AppPath;
// The installation folder followed by a relative path such as "/dat/stddic.dic".
QString DataPath(const QString& relative);

extern QString StdDicPath;
extern QString UsrDicPath;
extern QString UserNamePath;
void InitDataPaths();

// The recording of a word key: folder voice, key, ".enw".
QString VoicePath(const QString& key);

} // namespace DataPaths
