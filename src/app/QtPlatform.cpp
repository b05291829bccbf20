#include "app/QtPlatform.h"

#include "core/WaveData.h"

#include <QAbstractButton>
#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMenu>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

QString OkText() {
    return QStringLiteral("确定");
}

QString CancelText() {
    return QStringLiteral("取消");
}

QString FilterText(const QList<Platform::FileFilter>& filters) {
    QStringList parts;
    for (const auto& f : filters) {
        // The pattern already stands in the visible name, as in "文本文件 (*.txt)".
        parts << (f.name.contains(f.pattern) ? f.name : f.name + QStringLiteral(" (") + f.pattern + QLatin1Char(')'));
    }
    return parts.join(QStringLiteral(";;"));
}

QMessageBox::Icon BoxIcon(Platform::Icon icon) {
    switch (icon) {
    case Platform::Icon::Information:
        return QMessageBox::Information;
    case Platform::Icon::Warning:
        return QMessageBox::Warning;
    case Platform::Icon::Critical:
        return QMessageBox::Critical;
    case Platform::Icon::Question:
        return QMessageBox::Question;
    case Platform::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(Platform::Buttons buttons) {
    switch (buttons) {
    case Platform::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Platform::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Platform::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Platform::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

Platform::Answer QtPlatform::MessageBox(const QString& text, Buttons buttons, Icon icon,
                                        const QString& title) {
    QMessageBox box(BoxIcon(icon), title, text, BoxButtons(buttons), QApplication::activeWindow());
    // The buttons say what the program's own windows say, whatever Qt's translations hold.
    const struct {
        QMessageBox::StandardButton button;
        QString text;
    } captions[] = {{QMessageBox::Ok, OkText()}, {QMessageBox::Cancel, CancelText()},
                    {QMessageBox::Yes, QStringLiteral("是(&Y)")}, {QMessageBox::No, QStringLiteral("否(&N)")}};
    for (const auto& c : captions) {
        if (QAbstractButton* b = box.button(c.button))
            b->setText(c.text);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

bool QtPlatform::InputBox(const QString& prompt, const QString& title, QString& answer) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(answer);
    dialog.setOkButtonText(OkText());
    dialog.setCancelButtonText(CancelText());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer = dialog.textValue();
    return true;
}

QString QtPlatform::OpenFileDialog(const QString& caption, const QString& folder,
                                   const QList<FileFilter>& filters) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, FilterText(filters));
}

QString QtPlatform::SaveFileDialog(const QString& caption, const QString& fileTitle,
                                   const QList<FileFilter>& filters) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, fileTitle, FilterText(filters));
}

void QtPlatform::OpenWithShell(const QString& pathOrAddress) {
    const QUrl url = QFileInfo::exists(pathOrAddress) ? QUrl::fromLocalFile(pathOrAddress)
                                                      : QUrl::fromUserInput(pathOrAddress);
    QDesktopServices::openUrl(url);
}

int QtPlatform::ExecModal(QDialog& dialog) {
    return dialog.exec();
}

int QtPlatform::PopupMenu(const QString& title, const QStringList& entries, const QPoint& globalPos) {
    QMenu menu(title);
    for (const QString& entry : entries)
        menu.addAction(entry);
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? static_cast<int>(menu.actions().indexOf(const_cast<QAction*>(chosen))) : -1;
}

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform() {
    StopSound();
}

void QtPlatform::StopSound() {
    if (sink)
        sink->stop();
    sink.reset();
    pcm.reset();
}

void QtPlatform::PlayWaveFile(const QString& path, bool wait) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        PlayWaveData(file.readAll(), wait);
}

void QtPlatform::PlayWaveData(const QByteArray& wave, bool wait) {
    StopSound();
    WaveData data;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!data.Parse(wave) || device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(data.sampleRate);
    format.setChannelCount(data.channels);
    format.setSampleFormat(data.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    pcm = std::make_unique<QBuffer>();
    pcm->setData(data.samples);
    pcm->open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(device, format);
    sink->start(pcm.get());
    if (!wait)
        return;
    // The child waits for the word to end: window events run, but no clicks or keys.
    QEventLoop loop;
    QObject::connect(sink.get(), &QAudioSink::stateChanged, &loop, [&loop](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            loop.quit();
    });
    const int limit = static_cast<int>(1000.0 * data.samples.size() / std::max(1, data.ByteRate())) + 2000;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    StopSound();
}

void QtPlatform::Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtPlatform::Sleep(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}
