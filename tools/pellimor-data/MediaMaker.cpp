/*
 * Makes the media files of an installation. MakeVoices has espeak-ng write each word to a WAV file
 * in tmp, then stores a scrambled copy as voice/<key>.enw. MakePictures paints each vocabulary
 * entry with an emoji onto a card coloured by its theme, encodes it as JPEG and stores it
 * scrambled as pics/<key>.enp. Words whose file already exists are skipped, so running again only
 * fills the gaps. Each maker returns its number of failures and warns once per failed word.
 */
#include "MediaMaker.h"

#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <deque>
#include <memory>

using namespace ModulePubFunc;

namespace {

// At most two speech processes run at once.
constexpr int Parallel = 2;
const QSize CardSize(400, 250);

// Writes the scrambled copy of a plain file and removes the plain file.
bool StoreScrambled(const QString& plain, const QString& target) {
    // The plain file is removed whether or not it could be read, so tmp keeps no leftovers; an
    // empty file counts as a failure.
    QByteArray bytes;
    const bool ok = ModuleCrpt::ReadFileBytes(plain, bytes) && !bytes.isEmpty();
    QFile::remove(plain);
    if (!ok)
        return false;
    ModuleCrpt::Scramble(bytes);
    return ModuleCrpt::WriteFileBytes(target, bytes);
}

} // namespace

int MediaMaker::MakeVoices(const QStringList& writtenForms) {
    struct Job {
        QString written, key;
    };
    std::deque<Job> jobs;
    for (const QString& written : writtenForms) {
        const QString key = WordKey(written);
        // The key comes from the word as given, but espeak-ng is handed the trimmed form.
        if (!FileExists(folder + QStringLiteral("/voice/") + key + QStringLiteral(".enw")))
            jobs.push_back({written.trimmed(), key});
    }
    int failures = 0;
    std::vector<std::pair<std::unique_ptr<QProcess>, Job>> running;
    // The queue is topped up to Parallel processes, then the oldest one is waited on, so results
    // are handled in start order.
    while (!jobs.empty() || !running.empty()) {
        while (!jobs.empty() && static_cast<int>(running.size()) < Parallel) {
            Job job = jobs.front();
            jobs.pop_front();
            auto process = std::make_unique<QProcess>();
            const QString wav = folder + QStringLiteral("/tmp/") + job.key + QStringLiteral(".wav");
            // A slower British voice with a short pause before the word suits young listeners.
            process->start(QStringLiteral("espeak-ng"),
                           {QStringLiteral("-v"), QStringLiteral("en-gb"), QStringLiteral("-s"),
                            QStringLiteral("130"), QStringLiteral("-g"), QStringLiteral("4"),
                            QStringLiteral("-w"), wav, job.written});
            running.emplace_back(std::move(process), job);
        }
        auto& [process, job] = running.front();
        // A process still running after 30 seconds leaves error() other than UnknownError and so
        // counts as a failure.
        process->waitForFinished(30000);
        const QString wav = folder + QStringLiteral("/tmp/") + job.key + QStringLiteral(".wav");
        // Success needs no process error, a normal exit with code 0, and the scrambled copy to be
        // written.
        const bool ok = process->error() == QProcess::UnknownError &&
                        process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 &&
                        StoreScrambled(wav, folder + QStringLiteral("/voice/") + job.key + QStringLiteral(".enw"));
        if (!ok) {
            ++failures;
            qWarning("no recording for %s", qPrintable(job.written));
        }
        running.erase(running.begin());
    }
    return failures;
}

QColor MediaMaker::ThemeColour(const QString& theme) {
    // A theme that is not in the table, or is empty, gets the default colour below.
    static const QHash<QString, QColor> colours{
        {QStringLiteral("animals"), QColor(255, 236, 204)}, {QStringLiteral("fruit"), QColor(255, 240, 214)},
        {QStringLiteral("food"), QColor(255, 232, 220)},    {QStringLiteral("colours"), QColor(245, 245, 245)},
        {QStringLiteral("weather"), QColor(220, 238, 255)}, {QStringLiteral("nature"), QColor(224, 246, 224)},
        {QStringLiteral("sea"), QColor(214, 240, 255)},     {QStringLiteral("transport"), QColor(232, 236, 255)},
        {QStringLiteral("school"), QColor(255, 248, 214)},  {QStringLiteral("sports"), QColor(224, 250, 236)},
    };
    return colours.value(theme, QColor(250, 244, 255));
}

bool MediaMaker::RenderPicture(const ContentSource::Entry& entry, const QString& target) const {
    // RGB32 carries no alpha, so the background fill covers the whole 400 by 250 card.
    QImage image(CardSize, QImage::Format_RGB32);
    // The card clips its own rounded corners; the picture is a plain coloured face.
    image.fill(ThemeColour(entry.theme));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Noto Color Emoji"));
    // A 170-pixel glyph is drawn centred on the 250-pixel-high card.
    font.setPixelSize(170);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, entry.emoji);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Encoded at JPEG quality 90 into memory, then scrambled before the only write to disk.
    if (!image.save(&buffer, "JPEG", 90))
        return false;
    ModuleCrpt::Scramble(jpeg);
    return ModuleCrpt::WriteFileBytes(target, jpeg);
}

int MediaMaker::MakePictures(const QVector<ContentSource::Entry>& vocabulary) {
    int failures = 0;
    for (const auto& e : vocabulary) {
        // Entries without an emoji are skipped and are not counted as failures.
        if (e.emoji.isEmpty())
            continue;
        const QString target = folder + QStringLiteral("/pics/") + WordKey(e.written) + QStringLiteral(".enp");
        // An existing picture is kept, even one from an earlier run with other settings.
        if (FileExists(target))
            continue;
        if (!RenderPicture(e, target)) {
            ++failures;
            qWarning("no picture for %s", qPrintable(e.written));
        }
    }
    return failures;
}
