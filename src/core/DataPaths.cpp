#include "core/DataPaths.h"

namespace DataPaths {

QString AppPath;
QString StdDicPath;
QString UsrDicPath;
QString UserNamePath;

QString DataPath(const QString& relative) {
    return AppPath + relative;
}

void InitDataPaths() {
    StdDicPath = DataPath(QStringLiteral("/dat/stddic.dic"));
    UsrDicPath = DataPath(QStringLiteral("/dat/usrdic.dic"));
    UserNamePath = DataPath(QStringLiteral("/usrdat/uname.dat"));
}

QString VoicePath(const QString& key) {
    return DataPath(QStringLiteral("/voice/") + key + QStringLiteral(".enw"));
}

} // namespace DataPaths
