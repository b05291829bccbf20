#pragma once

#include "core/Platform.h"

#include <QBuffer>
#include <QEventLoop>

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
    // Reads the wave file PELLIMOR_MICROPHONE_FILE names instead of a device when it is set, so
    // that a real window can be fed speech; a file that cannot be read is no microphone.
    SpeechRecording RecordSpeech(int maxMilliseconds) override;
    void Wait(int milliseconds) override;
    void Sleep(int milliseconds) override;

    ~QtPlatform() override;

private:
    void StopSound();
    // Runs window events until the loop quits or the time is up.
    static void RunFor(QEventLoop& loop, int milliseconds, QEventLoop::ProcessEventsFlags flags);
    static SpeechRecording RecordFromDevice(int maxMilliseconds);
    static SpeechRecording RecordFromFile(const QString& path, int maxMilliseconds);

    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QBuffer> pcm;
};
