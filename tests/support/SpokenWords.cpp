/*
 * Makes speech for tests by running espeak-ng with a US English voice into a wave file, reads the
 * file back as samples, and builds 16-bit mono PCM wave files from samples.
 */
#include "support/SpokenWords.h"

#include "core/SpeechSamples.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

namespace SpokenWords {

bool SayToFile(const QString& text, const QString& path) {
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), path, text});
    // Success needs a normal exit with code 0 within 30 s and the file present on disk.
    return espeak.waitForFinished(30000) && espeak.exitStatus() == QProcess::NormalExit && espeak.exitCode() == 0 &&
           QFile::exists(path);
}

QVector<qint16> Say(const QString& text) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("said.wav"));
    QFile file(path);
    if (!SayToFile(text, path) || !file.open(QIODevice::ReadOnly))
        return {};
    return SpeechSamples::FromWave(file.readAll());
}

// Writes the standard 44-byte PCM header: a RIFF size of 36 plus the data, format 1, one channel,
// the rate, a byte rate at 2 bytes per sample, block align 2 and 16 bits. For example, 100 samples
// at 16000 Hz give 200 data bytes, a RIFF size of 236 and a byte rate of 32000.
QByteArray WaveOf(const QVector<qint16>& samples, int sampleRate) {
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray wave("RIFF");
    const auto u32 = [&wave](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wave.append(b, 4);
    };
    const auto u16 = [&wave](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wave.append(b, 2);
    };
    u32(36 + dataBytes);
    wave += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<quint32>(sampleRate));
    u32(static_cast<quint32>(sampleRate * 2));
    u16(2);
    u16(16);
    wave += "data";
    u32(dataBytes);
    for (const qint16 s : samples)
        u16(static_cast<quint16>(s));
    return wave;
}

} // namespace SpokenWords
