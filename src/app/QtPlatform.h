#pragma once

#include "core/Platform.h"

#include <QBuffer>

#include <memory>

class QAudioSink;

// The desktop as Qt offers it.
class QtPlatform : public Platform {
public:
    QtPlatform();
    Answer MessageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    bool InputBox(const QString& prompt, const QString& title, QString& answer) override;
    QString OpenFileDialog(const QString& caption, const QString& folder,
                           const QList<FileFilter>& filters) override;
    QString SaveFileDialog(const QString& caption, const QString& fileTitle,
                           const QList<FileFilter>& filters) override;
    void OpenWithShell(const QString& pathOrAddress) override;
    int ExecModal(QDialog& dialog) override;
    int PopupMenu(const QString& title, const QStringList& entries, const QPoint& globalPos) override;
    void PlayWaveFile(const QString& path, bool wait) override;
    void PlayWaveData(const QByteArray& wave, bool wait) override;
    void Wait(int milliseconds) override;
    void Sleep(int milliseconds) override;

    ~QtPlatform() override;

private:
    void StopSound();

    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QBuffer> pcm;
};
