/*
 * Implements the scripted desktop. Each call appends its arguments to a record list and, where it
 * needs an answer, takes the front of the matching queue, falling back to a fixed default once
 * that queue is empty. A modal window with no queued handler runs its own event loop under a
 * ten-second single-shot timer, which rejects it and counts the timeout.
 */
#include "support/ScriptedPlatform.h"

#include "core/ModuleAPI.h"

#include <QDialog>
#include <QFile>
#include <QTimer>

namespace {

// The default answer is Yes for Yes/No and Yes/No/Cancel boxes, and Ok for every other button set.
Platform::Answer FirstButton(Platform::Buttons buttons) {
    return buttons == Platform::Buttons::YesNo || buttons == Platform::Buttons::YesNoCancel
               ? Platform::Answer::Yes
               : Platform::Answer::Ok;
}

} // namespace

ScriptedPlatform& ScriptedPlatform::Install() {
    // The reference is taken before the pointer moves into ModuleAPI, which then owns the object.
    auto platform = std::make_unique<ScriptedPlatform>();
    ScriptedPlatform& ref = *platform;
    ModuleAPI::InstallPlatform(std::move(platform));
    return ref;
}

Platform::Answer ScriptedPlatform::MessageBox(const QString& text, Buttons buttons, Icon icon,
                                              const QString& title) {
    boxes.push_back({text, buttons, icon, title});
    if (boxAnswers.empty())
        return FirstButton(buttons);
    const Answer answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

bool ScriptedPlatform::InputBox(const QString& prompt, const QString& title, QString& answer) {
    inputPrompts << prompt + QLatin1Char('|') + title;
    inputDefaults << answer;
    // An empty queue and a queued empty optional both mean cancel; the answer stays as it was
    // passed in, and the empty optional is still used up.
    if (inputAnswers.empty() || !inputAnswers.front()) {
        if (!inputAnswers.empty())
            inputAnswers.pop_front();
        return false;
    }
    answer = *inputAnswers.front();
    inputAnswers.pop_front();
    return true;
}

QString ScriptedPlatform::OpenFileDialog(const QString&, const QString&, const QList<FileFilter>& filters) {
    fileFilters << filters;
    if (fileAnswers.empty())
        return QString();
    const QString path = fileAnswers.front();
    fileAnswers.pop_front();
    return path;
}

QString ScriptedPlatform::SaveFileDialog(const QString& caption, const QString& fileTitle,
                                         const QList<FileFilter>& filters) {
    // The starting file name is recorded here; the filter record and the file-answer queue are
    // shared with the open dialog.
    saveFileNames << fileTitle;
    return OpenFileDialog(caption, QString(), filters);
}

void ScriptedPlatform::OpenWithShell(const QString& pathOrAddress) {
    shellOpened << pathOrAddress;
}

int ScriptedPlatform::ExecModal(QDialog& dialog) {
    modalWindows << QString::fromLatin1(dialog.metaObject()->className());
    if (!modalHandlers.empty()) {
        ModalHandler handler = modalHandlers.front();
        modalHandlers.pop_front();
        return handler(dialog);
    }
    // The guard is local and its slot is tied to the dialog, so it can fire only while exec runs
    // here; the rejected dialog then returns the rejected code.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, [this, &dialog] {
        ++modalTimeouts;
        dialog.reject();
    });
    guard.start(10000);
    return dialog.exec();
}

int ScriptedPlatform::PopupMenu(const QString& title, const QStringList& entries, const QPoint&) {
    menus << title + QLatin1Char('|') + entries.join(QLatin1Char('|'));
    if (menuAnswers.empty())
        return -1;
    const int answer = menuAnswers.front();
    menuAnswers.pop_front();
    return answer;
}

void ScriptedPlatform::PlayWaveFile(const QString& path, bool wait) {
    QFile file(path);
    // The file is read when playing starts, so later changes to it leave the record unchanged; an
    // unreadable file is recorded as empty bytes.
    played.push_back({path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), wait});
    if (onPlay)
        onPlay();
}

void ScriptedPlatform::PlayWaveData(const QByteArray& wave, bool wait) {
    played.push_back({QString(), wave, wait});
    if (onPlay)
        onPlay();
}

Platform::SpeechRecording ScriptedPlatform::RecordSpeech(int maxMilliseconds) {
    recordLimits << maxMilliseconds;
    if (onRecord)
        onRecord();
    if (recordings.empty())
        return {};
    SpeechRecording heard = recordings.front();
    recordings.pop_front();
    return heard;
}

void ScriptedPlatform::Wait(int milliseconds) {
    waitedMilliseconds += milliseconds;
}

void ScriptedPlatform::Sleep(int milliseconds) {
    sleptMilliseconds += milliseconds;
}
