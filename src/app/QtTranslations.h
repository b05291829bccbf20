#pragma once

class QCoreApplication;

// Loads Qt's own Chinese texts (the file dialog, the buttons of Qt's dialogs, the edit menus) from
// Qt's translations folder; false when they are not installed, and Qt then speaks English.
bool InstallQtTranslations(QCoreApplication& app);
