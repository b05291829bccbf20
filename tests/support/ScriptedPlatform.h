#pragma once

#include "core/Platform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

// The desktop for tests: records every call and answers from queues. A modal window without a
// queued handler runs for real (the self-closing progress window) but is rejected after a while,
// so that a forgotten answer fails a test instead of hanging it.
class ScriptedPlatform : public Platform {
public:
    struct Box {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title;
    };
    using ModalHandler = std::function<int(QDialog&)>;

    Answer MessageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    bool InputBox(const QString& prompt, const QString& title, QString& answer) override;
    QString OpenFileDialog(const QString& caption, const QString& folder, const QList<FileFilter>& filters) override;
    QString SaveFileDialog(const QString& caption, const QString& fileTitle, const QList<FileFilter>& filters) override;
    void OpenWithShell(const QString& pathOrAddress) override;
    int ExecModal(QDialog& dialog) override;
    int PopupMenu(const QString& title, const QStringList& entries, const QPoint& globalPos) override;
    void PlayWaveFile(const QString& path, bool wait) override;
    void PlayWaveData(const QByteArray& wave, bool wait) override;
    SpeechRecording RecordSpeech(int maxMilliseconds) override;
    void Wait(int milliseconds) override;
    void Sleep(int milliseconds) override;

    // Installs a fresh scripted platform and returns it.
    static ScriptedPlatform& Install();

    std::deque<Answer> boxAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;
    std::deque<ModalHandler> modalHandlers;
    std::deque<int> menuAnswers;
    // What the microphone hears, one per recording; with none left there is no microphone.
    std::deque<SpeechRecording> recordings;
    // Runs inside every recording, as a nested event would.
    std::function<void()> onRecord;
    // Runs inside every playing, as a nested event would.
    std::function<void()> onPlay;

    QList<Box> boxes;
    QStringList inputPrompts;
    QStringList inputDefaults;
    // The file name each save dialog started with.
    QStringList saveFileNames;
    QStringList shellOpened;
    QStringList modalWindows;
    QList<QList<FileFilter>> fileFilters;
    struct Playing {
        QString path;       // empty for wave data
        QByteArray wave;    // the bytes as they were when playing started
        bool wait;
    };
    QList<Playing> played;
    QStringList menus;
    // The longest each recording was allowed to take.
    QList<int> recordLimits;
    int waitedMilliseconds = 0;
    int sleptMilliseconds = 0;
    int modalTimeouts = 0;
};
