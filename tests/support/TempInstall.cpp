#include "support/TempInstall.h"

#include "core/ModuleCrpt.h"
#include "core/ModuleDB2.h"

#include <QDir>
#include <QFile>

TempInstall::TempInstall() {
    for (const char* folder : {"dat", "usrdat", "voice", "pics", "usrpic", "deletedpics", "tmp",
                               "font", "sample"})
        MakeFolder(QString::fromLatin1(folder));
    ModuleDB2::ReleaseProgramState();
    ModuleDB2::AppPath = dir.path();
    ModuleDB2::InitDataPaths();
}

TempInstall::~TempInstall() {
    ModuleDB2::ReleaseProgramState();
    ModuleDB2::AppPath.clear();
}

QString TempInstall::Path(const QString& relative) const {
    return dir.path() + QLatin1Char('/') + relative;
}

void TempInstall::MakeFolder(const QString& relative) const {
    QDir().mkpath(Path(relative));
}

void TempInstall::WriteBytes(const QString& relative, const QByteArray& bytes) const {
    QFile file(Path(relative));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TempInstall::ReadBytes(const QString& relative) const {
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TempInstall::WriteData(const QString& relative, const QString& text) const {
    QByteArray bytes = ModuleCrpt::EncodeText(text);
    if (!ModuleCrpt::IsPlainName(relative))
        ModuleCrpt::Scramble(bytes);
    WriteBytes(relative, bytes);
}
