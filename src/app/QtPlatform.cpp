/*
 * Implements the Platform interface with Qt widgets and Qt Multimedia: message and input boxes
 * with fixed button captions, file dialogs, the desktop shell, modal dialogs, popup menus, wave
 * playback and speech recording. Playback keeps one audio sink and the buffer it reads as members,
 * and StopSound releases them before each new sound and in the destructor. Waits that must keep
 * windows drawn run a local event loop bounded by a timer through RunFor. Recording takes mono
 * samples from the default input device, or from a wave file named by an environment variable, and
 * feeds them to a collector that stops when speech ends or the time limit is reached.
 */
#include "app/QtPlatform.h"

#include "core/MonoSamples.h"
#include "core/WaveData.h"
#include "listening/SpeechActivity.h"
#include "listening/SpeechAudio.h"

#include <QAbstractButton>
#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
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

#include <algorithm>
#include <utility>

namespace {

QString OkText() {
    return QStringLiteral("确定");
}

QString CancelText() {
    return QStringLiteral("取消");
}

// Builds a Qt name filter string with entries joined by ";;"; for example, name "Text" with
// pattern "*.txt" gives "Text (*.txt)", while a name that already holds "*.txt" is used as it is.
QString FilterText(const QList<Platform::FileFilter>& filters) {
    QStringList parts;
    for (const auto& f : filters) {
        // The pattern already stands in the visible name, as in "文本文件 (*.txt)".
        parts << (f.name.contains(f.pattern) ? f.name : f.name + QStringLiteral(" (") + f.pattern + QLatin1Char(')'));
    }
    return parts.join(QStringLiteral(";;"));
}

// Icon::None, and any value not listed, gives a box with no icon.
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

// Buttons::Ok, and any value not listed, gives a box with the Ok button alone.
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
    // box.button returns null for a button the box does not have, so only the captions of the
    // buttons actually present are set.
    for (const auto& c : captions) {
        if (QAbstractButton* b = box.button(c.button))
            b->setText(c.text);
    }
    // Any result other than Yes, No or Cancel, Ok included, is reported as Ok.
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

// The answer goes in as the starting text and is only overwritten when the dialog is accepted; on
// cancel it keeps its value and false is returned.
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

// A path that exists opens as a local file; anything else is read as typed input, so a bare host
// name is taken as a web address.
void QtPlatform::OpenWithShell(const QString& pathOrAddress) {
    const QUrl url = QFileInfo::exists(pathOrAddress) ? QUrl::fromLocalFile(pathOrAddress)
                                                      : QUrl::fromUserInput(pathOrAddress);
    QDesktopServices::openUrl(url);
}

int QtPlatform::ExecModal(QDialog& dialog) {
    return dialog.exec();
}

// The menu holds only these entries, in this order, so the index of the chosen action is the index
// in entries; a dismissed menu gives -1.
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

// The sink is released before the buffer it reads from, so it never outlives its data.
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
    // Whatever was playing stops first, even when the new wave then fails to parse or to play.
    StopSound();
    WaveData data;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!data.Parse(wave) || device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(data.sampleRate);
    format.setChannelCount(data.channels);
    // Only 8-bit samples are played as unsigned 8-bit; any other bit depth is taken as signed
    // 16-bit.
    format.setSampleFormat(data.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    // Buffer and sink are members so that, when wait is false, they outlive this call and keep
    // playing until the next StopSound.
    pcm = std::make_unique<QBuffer>();
    pcm->setData(data.samples);
    pcm->open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(device, format);
    sink->start(pcm.get());
    if (!wait)
        return;
    // The child waits for the word to end: window events run, but no clicks or keys.
    QEventLoop loop;
    // Idle means the buffer has run dry and Stopped means playback ended some other way; either
    // ends the wait.
    QObject::connect(sink.get(), &QAudioSink::stateChanged, &loop, [&loop](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            loop.quit();
    });
    // The time bound is the sound's length plus two seconds: 88200 bytes at 44100 bytes a second
    // give 2000 + 2000 = 4000 ms; std::max keeps a zero byte rate from dividing by zero.
    const int limit = static_cast<int>(1000.0 * data.samples.size() / std::max(1, data.ByteRate())) + 2000;
    RunFor(loop, limit, QEventLoop::ExcludeUserInputEvents);
    // A waited sound is stopped and released afterwards, so nothing is left playing when this
    // returns.
    StopSound();
}

void QtPlatform::RunFor(QEventLoop& loop, int milliseconds, QEventLoop::ProcessEventsFlags flags) {
    // The timer is bound to the loop as its context, so it is not invoked once the loop has been
    // destroyed after an earlier quit.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(flags);
}

// Unlike Sleep, events of every kind, user input included, keep running for the whole time.
void QtPlatform::Wait(int milliseconds) {
    QEventLoop loop;
    RunFor(loop, milliseconds, QEventLoop::AllEvents);
}

namespace {

// Collects mono samples at the source's rate until the speaker has stopped or the time is up;
// the recogniser gets them resampled whole, the speech finder piece by piece as they come.
class SpeechCollector {
public:
    // The limit is counted in samples: 8000 ms at 16000 Hz gives 128000; the time is widened to
    // qsizetype before multiplying so a long limit cannot overflow int.
    SpeechCollector(int rate, int maxMilliseconds)
        : rate(rate), limit(static_cast<qsizetype>(maxMilliseconds) * rate / 1000) {}
    // Whether listening is over.
    bool Add(QVector<qint16> more) {
        // Trims the piece so the total never passes the limit; mono never grows past it, so the
        // length here is never negative.
        more.resize(std::min(more.size(), limit - mono.size()));
        // The speech finder gets each piece resampled on its own, while Samples resamples the
        // whole recording at once.
        activity.Add(SpeechAudio::Resample(more, rate));
        mono += more;
        return activity.SpeechEnded() || mono.size() >= limit;
    }
    QVector<qint16> Samples() const { return SpeechAudio::Resample(mono, rate); }

private:
    int rate;
    qsizetype limit;
    QVector<qint16> mono;
    SpeechActivity activity;
};

// Any format not listed, Int16 itself included, is read as Int16.
MonoSamples::Type TypeOf(QAudioFormat::SampleFormat format) {
    switch (format) {
    case QAudioFormat::UInt8:
        return MonoSamples::Type::UInt8;
    case QAudioFormat::Int32:
        return MonoSamples::Type::Int32;
    case QAudioFormat::Float:
        return MonoSamples::Type::Float;
    default:
        break;
    }
    return MonoSamples::Type::Int16;
}

} // namespace

Platform::SpeechRecording QtPlatform::RecordSpeech(int maxMilliseconds) {
    const QString file = qEnvironmentVariable("PELLIMOR_MICROPHONE_FILE");
    return file.isEmpty() ? RecordFromDevice(maxMilliseconds) : RecordFromFile(file, maxMilliseconds);
}

Platform::SpeechRecording QtPlatform::RecordFromFile(const QString& path, int maxMilliseconds) {
    QFile file(path);
    // A file that cannot be opened, or that holds no samples, gives the default, unsuccessful
    // recording.
    const SpeechAudio::Mono wave = file.open(QIODevice::ReadOnly) ? SpeechAudio::MonoOf(file.readAll()) : SpeechAudio::Mono();
    if (wave.samples.isEmpty())
        return {};
    SpeechCollector collector(wave.rate, maxMilliseconds);
    // Fed in the pieces a device would give, so that it stops where a device would.
    const qsizetype piece = std::max(1, wave.rate / 10);
    // Stops at the end of the file or at the first piece after which the collector says listening
    // is over.
    for (qsizetype at = 0; at < wave.samples.size() && !collector.Add(wave.samples.mid(at, piece)); at += piece) {
    }
    return {true, collector.Samples()};
}

Platform::SpeechRecording QtPlatform::RecordFromDevice(int maxMilliseconds) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return {};
    QAudioFormat format;
    format.setSampleRate(SpeechAudio::Rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // When 16-bit mono at SpeechAudio::Rate is refused, the device's preferred format is used, and
    // the mixer and the collector's resampling turn it into mono at the expected rate.
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    // Even the preferred format can be unusable, and then there is no recording.
    if (format.sampleRate() <= 0 || format.channelCount() <= 0 || format.sampleFormat() == QAudioFormat::Unknown)
        return {};
    MonoSamples mixer(format.channelCount(), TypeOf(format.sampleFormat()));
    SpeechCollector collector(format.sampleRate(), maxMilliseconds);
    QAudioSource source(device, format);
    QIODevice* input = source.start();
    if (!input || source.error() != QAudio::NoError)
        return {};
    QEventLoop loop;
    // Each readyRead drains everything buffered, mixes it to mono and hands it on; the loop ends
    // once the collector reports listening over.
    QObject::connect(input, &QIODevice::readyRead, &loop, [&] {
        if (collector.Add(mixer.Convert(input->readAll())))
            loop.quit();
    });
    // A source that stops by itself, on a device error for instance, also ends the wait.
    QObject::connect(&source, &QAudioSource::stateChanged, &loop, [&](QAudio::State state) {
        if (state == QAudio::StoppedState)
            loop.quit();
    });
    // A device that delivers nothing still ends at the limit.
    RunFor(loop, maxMilliseconds + 500, QEventLoop::ExcludeUserInputEvents);
    const QVector<qint16> samples = collector.Samples();
    // An error only fails the recording when nothing was collected; samples gathered before a
    // device error are kept.
    const bool failed = source.error() != QAudio::NoError && samples.isEmpty();
    source.stop();
    if (failed)
        return {};
    return {true, samples};
}

// Blocks the calling thread, and no events run meanwhile, unlike Wait.
void QtPlatform::Sleep(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}
