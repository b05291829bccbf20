// Pellimor: teaches English words to young Chinese-speaking children.
#include "core/ModuleAPI.h"
#include "core/ModuleDB2.h"
#include "core/ProgramData.h"
#include "core/QtPlatform.h"
#include "screens/FormMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    ModuleDB2::AppPath = QCoreApplication::applicationDirPath();
    ModuleDB2::InstallFontSubstitutions();
    ModuleAPI::InstallPlatform(std::make_unique<QtPlatform>());

    FormMain mainWindow;
    if (!mainWindow.Startup())
        return 0;
    mainWindow.show();
    return app.exec();
}
