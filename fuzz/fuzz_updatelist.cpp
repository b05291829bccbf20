// An update list from the server: whatever it says, every file it yields has a web address and a
// destination inside the installation.
#include "FuzzInstall.h"

#include "core/ModuleCrpt.h"
#include "online/UpdateList.h"
#include "online/UpdateServer.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    QStringList lines;
    if (!ModuleCrpt::DataLinesOf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), true,
                                 lines))
        return 0;
    UpdateList list;
    list.Parse(lines);
    const QString root = QDir(install.Path(QString())).absolutePath();
    for (const UpdateList::File& file : list.Files) {
        if (!UpdateServer::IsWebAddress(file.url) || file.relativePath.isEmpty() || QDir::isAbsolutePath(file.relativePath) ||
            file.relativePath.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            abort();
        const QString destination = UpdateList::Destination(root, file.relativePath);
        if (!destination.isEmpty() && !QDir::cleanPath(destination).startsWith(QDir::cleanPath(root) + QLatin1Char('/')))
            abort();
    }
    return 0;
}
