#pragma once

class QCoreApplication;

// Qt's own texts (the file dialog, the buttons of Qt's dialogs, the edit menus) in Chinese, from
// Qt's translations folder, and Chinese sizes and dates; false when the translations are not
// installed, and Qt's texts then stay English.
bool InstallQtTranslations(QCoreApplication& app);
