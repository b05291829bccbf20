#include "online/ClassUpdate.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "core/ModulePubFunc.h"

#include <QStringList>

QString ClassUpdate::GetLocalVersion() {
    QStringList lines;
    if (!ModuleCrpt::ReadDataLines(DataPaths::DataPath(QStringLiteral("/dat/update.dat")), lines))
        return QStringLiteral("12.0");
    return ModulePubFunc::CleanText(lines.first());
}
