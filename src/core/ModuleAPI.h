#pragma once

#include "core/Platform.h"

#include <QString>

// Dialogs and the shell, as the screens call them.
namespace ModuleAPI {

// A message box; a box without its own title says "Tovanu".
Platform::Answer MsgBox(const QString& text, Platform::Buttons buttons = Platform::Buttons::Ok,
                        Platform::Icon icon = Platform::Icon::None, const QString& title = QString());

// title: the dialog caption, and afterwards the chosen file's name without its folder.
QString ShowOpenFileDialog(QString& title, const QString& initialFolder, const QString& allFilesOnly);
QString ShowSaveFileDialog(const QString& title);
void OpenWithShell(const QString& path);

// The help file: the old compiled help when an installation has it, else the HTML help.
QString HelpFilePath();

} // namespace ModuleAPI
