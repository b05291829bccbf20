// Pellimor: teaches English words to young Chinese-speaking children.
#include "app/QtPlatform.h"
#include "app/QtTranslations.h"
#include "app/ScreenRegistry.h"
#include "core/DataPaths.h"
#include "core/ModuleAPI.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "screens/ProgramData.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    QCoreApplication::setApplicationName(QStringLiteral("pellimor"));
    InstallQtTranslations(app);
    // Paths are set before anything reads data: the installation from the executable's folder,
    // then the user folder from Qt's per-user data location, which depends on the application name
    // set above.
    DataPaths::AppPath = DataPaths::InstallationOf(QCoreApplication::applicationDirPath());
    DataPaths::ChooseUserPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    ProgramData::InstallFontSubstitutions();
    ModuleAPI::InstallPlatform(std::make_unique<QtPlatform>());

    Navigator navigator;
    RegisterScreens(navigator);
    FormMain mainWindow(navigator);
    // A failed startup ends the program with code 0, before the window is shown or the event loop
    // starts.
    if (!mainWindow.Startup())
        return 0;
    mainWindow.show();
    return app.exec();
}
