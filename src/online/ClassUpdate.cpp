#include "online/ClassUpdate.h"

#include "core/ModuleCrpt.h"
#include "core/ModuleDB2.h"
#include "core/ModulePubFunc.h"

#include <QStringList>

QString ClassUpdate::GetLocalVersion() {
    QStringList lines;
    if (!ModuleCrpt::ReadDataLines(ModuleDB2::DataPath(QStringLiteral("/dat/update.dat")), lines))
        return QStringLiteral("12.0");
    return ModulePubFunc::CleanText(lines.first());
}
