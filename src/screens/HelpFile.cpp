#include "screens/HelpFile.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/ModulePubFunc.h"

#include <QDir>

void OpenHelpFile() {
    const QString path = ModuleAPI::HelpFilePath();
    if (ModulePubFunc::FileExists(path)) {
        ModuleAPI::OpenWithShell(path);
        return;
    }
    // Without a word the click would seem to do nothing at all.
    ModuleAPI::MsgBox(QStringLiteral("找不到帮助文件，帮助打不开。\n\n请重新安装%1，帮助文件应该在：\n%2")
                          .arg(Titles::Program(), QDir::toNativeSeparators(path)),
                      Platform::Buttons::Ok, Platform::Icon::Warning);
}
