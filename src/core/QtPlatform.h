/*
 * Declares the Qt implementation of Platform, which covers message and input boxes, open and save
 * file dialogs, opening a path or address through the shell, running a modal dialog, and two timed
 * waits.
 */
#pragma once

#include "core/Platform.h"

// The desktop as Qt offers it.
class QtPlatform : public Platform {
public:
    Answer MessageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    bool InputBox(const QString& prompt, const QString& title, QString& answer) override;
    QString OpenFileDialog(const QString& caption, const QString& folder,
                           const QList<FileFilter>& filters) override;
    QString SaveFileDialog(const QString& caption, const QString& fileTitle,
                           const QList<FileFilter>& filters) override;
    void OpenWithShell(const QString& pathOrAddress) override;
    int ExecModal(QDialog& dialog) override;
    void Wait(int milliseconds) override;
    void Sleep(int milliseconds) override;
};
