#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QDialog;

// Everything the screens need from the desktop: message boxes, the input box, file dialogs,
// the shell, modal windows, pop-up menus, sound, the microphone, waits and sleeps. The program installs the Qt implementation; tests
// install a scripted one that records each call and answers from a queue.
class Platform {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };
    struct FileFilter {
        QString name;
        QString pattern;
    };
    // What the microphone heard.
    struct SpeechRecording {
        bool microphone = false;  // false when there is none to listen with
        QVector<qint16> samples;  // 16 kHz mono
    };

    virtual ~Platform() = default;

    virtual Answer MessageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
    // answer holds the text the box starts with; false when the user cancels, otherwise the typed
    // text in answer.
    virtual bool InputBox(const QString& prompt, const QString& title, QString& answer) = 0;
    // The chosen path, or "" when the user cancels.
    virtual QString OpenFileDialog(const QString& caption, const QString& folder,
                                   const QList<FileFilter>& filters) = 0;
    virtual QString SaveFileDialog(const QString& caption, const QString& fileTitle,
                                   const QList<FileFilter>& filters) = 0;
    // Opens a file or a web address with the desktop's default handler.
    virtual void OpenWithShell(const QString& pathOrAddress) = 0;
    // Shows a window modally and returns its result code.
    virtual int ExecModal(QDialog& dialog) = 0;
    // Shows a pop-up menu at a screen position; the index of the chosen entry, or -1.
    virtual int PopupMenu(const QString& title, const QStringList& entries, const QPoint& globalPos) = 0;
    // Plays a wave file or wave data; with wait, returns when playing has ended (the user cannot
    // click meanwhile). A new sound cuts off one still playing. Without a sound device: silence.
    virtual void PlayWaveFile(const QString& path, bool wait) = 0;
    virtual void PlayWaveData(const QByteArray& wave, bool wait) = 0;
    // Listens until the speaker has stopped speaking, at most maxMilliseconds; window events run
    // meanwhile, but no clicks or keys.
    virtual SpeechRecording RecordSpeech(int maxMilliseconds) = 0;
    // Waits, letting pending window events run meanwhile.
    virtual void Wait(int milliseconds) = 0;
    // Waits without letting events run.
    virtual void Sleep(int milliseconds) = 0;
};

namespace ModuleAPI {

// Installs the platform every screen uses; the previous one is released.
void InstallPlatform(std::unique_ptr<Platform> platform);
Platform& ThePlatform();
bool HasPlatform();

} // namespace ModuleAPI
