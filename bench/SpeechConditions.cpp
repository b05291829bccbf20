/*
 * Turns a clean 16 kHz mono word into test conditions: added white or pink noise, quiet speech
 * over room noise, clipping, background talk, and sox effects for child-like pitch, reverb and
 * telephone bandwidth. Samples are converted to doubles, mixed or scaled, then rounded and clamped
 * back to 16-bit. Most conditions add the same 0.3 s of silence on each side. Noise levels are set
 * relative to the speech's own loud-frame level rather than the whole recording. Random noise
 * comes from a seeded generator, and sox runs with a fixed seed, so equal inputs and seeds give
 * equal output.
 */
#include "SpeechConditions.h"

#include "core/WaveData.h"

#include "listening/SpeechAudio.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr int Rate = SpeechAudio::Rate;
// At 16 kHz this is 4800 zero samples on each side.
constexpr int PadSamples = Rate * 3 / 10; // 0.3 s of room on each side
constexpr double FullScale = 32768.0;

double Rms(const QVector<qint16>& samples) {
    double sum = 0;
    for (const qint16 s : samples)
        sum += static_cast<double>(s) * s;
    // An empty input gives 0 rather than dividing by zero.
    return samples.isEmpty() ? 0 : std::sqrt(sum / samples.size());
}

// The RMS of the loud part only (frames within 30 dB of the loudest): the speech's own level.
double SpeechRms(const QVector<qint16>& samples) {
    // At 16 kHz a frame is 10 ms. A trailing partial frame is left out.
    constexpr int Frame = 160;
    QVector<double> levels;
    for (qsizetype at = 0; at + Frame <= samples.size(); at += Frame)
        levels << Rms(samples.mid(at, Frame));
    const double loudest = levels.isEmpty() ? 0 : *std::max_element(levels.begin(), levels.end());
    double sum = 0;
    int count = 0;
    for (const double level : levels) {
        // Dividing by 31.6 is 30 dB in amplitude: with a loudest frame of 3000, frames of 95 or
        // more count. Pauses and padding then do not pull the level down.
        if (level >= loudest / 31.6) {
            sum += level * level;
            ++count;
        }
    }
    // A silent or shorter-than-one-frame word gives 0.
    return count ? std::sqrt(sum / count) : 0;
}

QVector<qint16> FromDoubles(const QVector<double>& values) {
    QVector<qint16> out(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        out[i] = static_cast<qint16>(std::lround(std::clamp(values.at(i), -FullScale, FullScale - 1)));
    return out;
}

QVector<double> ToDoubles(const QVector<qint16>& samples) {
    return QVector<double>(samples.begin(), samples.end());
}

QVector<qint16> Padded(const QVector<qint16>& word) {
    return QVector<qint16>(PadSamples, 0) + word + QVector<qint16>(PadSamples, 0);
}

QVector<double> Scaled(const QVector<qint16>& samples, double gain) {
    QVector<double> out = ToDoubles(samples);
    for (double& v : out)
        v *= gain;
    return out;
}

// Gaussian noise of the given RMS; pink (-3 dB an octave, Paul Kellet's filter) or white.
QVector<double> Noise(qsizetype count, double rms, bool pink, unsigned seed) {
    // Seeded so the same seed gives the same noise.
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    QVector<double> noise(count);
    double b0 = 0, b1 = 0, b2 = 0;
    for (double& n : noise) {
        const double white = gauss(random);
        if (!pink) {
            n = white;
            continue;
        }
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        n = b0 + b1 + b2 + white * 0.1848;
    }
    double actual = 0;
    for (const double n : noise)
        actual += n * n;
    // Measured over the generated noise, with count at least 1 so that an empty request does not
    // divide by zero.
    actual = std::sqrt(actual / std::max<qsizetype>(1, count));
    for (double& n : noise)
        n *= actual > 0 ? rms / actual : 0;
    return noise;
}

QVector<qint16> WithNoise(const QVector<qint16>& word, double belowDb, bool pink, unsigned seed) {
    const QVector<qint16> padded = Padded(word);
    QVector<double> mixed = ToDoubles(padded);
    // The noise is set from the unpadded word's speech level but covers the padding too. With
    // belowDb 20 its RMS is 0.1 of the speech level.
    const QVector<double> noise = Noise(mixed.size(), SpeechRms(word) * std::pow(10, -belowDb / 20), pink, seed);
    for (qsizetype i = 0; i < mixed.size(); ++i)
        mixed[i] += noise.at(i);
    return FromDoubles(mixed);
}

QVector<qint16> Soft(const QVector<qint16>& word, unsigned seed) {
    // About 184 in sample units for the speech and about 10.4 for the room noise.
    const double speech = FullScale * std::pow(10, -45.0 / 20);
    const double room = FullScale * std::pow(10, -70.0 / 20);
    // The floor of 1 keeps a silent word from dividing by zero.
    QVector<double> mixed = Scaled(Padded(word), speech / std::max(1.0, SpeechRms(word)));
    const QVector<double> noise = Noise(mixed.size(), room, false, seed);
    for (qsizetype i = 0; i < mixed.size(); ++i)
        mixed[i] += noise.at(i);
    return FromDoubles(mixed);
}

QVector<qint16> ThroughSox(const QVector<qint16>& samples, const QStringList& effects) {
    // The temporary files go with dir when this returns.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.wav")), out = dir.filePath(QStringLiteral("out.wav"));
    QFile file(in);
    // An unwritable input gives an empty result, as does a sox failure below.
    if (!file.open(QIODevice::WriteOnly) || file.write(SpeechConditions::WaveOf(samples)) < 0)
        return {};
    file.close();
    QProcess sox;
    // Repeatable: sox dithers its output with a random seed unless told, and the same word must
    // come out the same in every run.
    sox.start(QStringLiteral("sox"), QStringList{QStringLiteral("-R"), in, out} + effects);
    // Waits at most 30 s; a timeout or nonzero exit gives an empty result.
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
        return {};
    QFile made(out);
    return made.open(QIODevice::ReadOnly) ? SpeechAudio::FromWave(made.readAll()) : QVector<qint16>();
}

} // namespace

QString SpeechConditions::Name(Condition condition) {
    switch (condition) {
    case Condition::Clean:
        return QStringLiteral("clean");
    case Condition::WhiteNoise:
        return QStringLiteral("white_noise_20db");
    case Condition::PinkNoise:
        return QStringLiteral("pink_noise_20db");
    case Condition::Child300:
        return QStringLiteral("child_like_300");
    case Condition::Child500:
        return QStringLiteral("child_like_500");
    case Condition::Soft:
        return QStringLiteral("soft_45dbfs");
    case Condition::Clipped:
        return QStringLiteral("clipped_10db");
    case Condition::Reverb:
        return QStringLiteral("reverb_50");
    case Condition::Telephone:
        return QStringLiteral("telephone_8khz");
    case Condition::Talk:
        return QStringLiteral("background_talk");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

QByteArray SpeechConditions::WaveOf(const QVector<qint16>& samples) {
    return WaveData::MonoPcm16(samples, Rate);
}

bool SpeechConditions::HaveSox() {
    // Searches the PATH.
    return !QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty();
}

QVector<qint16> SpeechConditions::SaidAsPhonemes(const QString& phonemes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("said.wav"));
    QProcess espeak;
    // Double brackets make espeak-ng read the text as phoneme mnemonics rather than spelling.
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), file,
                                              QStringLiteral("[[") + phonemes + QStringLiteral("]]")});
    espeak.waitForFinished(30000);
    QFile made(file);
    // Passed through the clean condition so it gets the same padding as other words. If espeak-ng
    // did not write the file, the result is empty.
    return made.open(QIODevice::ReadOnly) ? Apply(Condition::Clean, SpeechAudio::FromWave(made.readAll()))
                                          : QVector<qint16>();
}

QVector<qint16> SpeechConditions::TalkAlone(const QVector<qint16>& word, const QVector<qint16>& talk) {
    // The talk's speech level is set 10 dB below the word's: gain = 0.316 × word level / talk
    // level, with the floor of 1 for silent talk.
    const double gain = SpeechRms(word) * std::pow(10, -10.0 / 20) / std::max(1.0, SpeechRms(talk));
    // Long enough for the longer of word and talk, plus both pads. The talk starts where the
    // padded word would.
    QVector<double> mixed(std::max(word.size(), talk.size()) + 2 * PadSamples, 0.0);
    for (qsizetype i = 0; i < talk.size(); ++i)
        mixed[PadSamples + i] = talk.at(i) * gain;
    return FromDoubles(mixed);
}

QVector<qint16> SpeechConditions::Apply(Condition condition, const QVector<qint16>& word,
                                        const QVector<qint16>& talk, unsigned seed) {
    // Used after sox pitch and tempo, so the silence around the slowed word stays 0.3 s long.
    const QStringList pad{QStringLiteral("pad"), QStringLiteral("0.3"), QStringLiteral("0.3")};
    switch (condition) {
    case Condition::Clean:
        return Padded(word);
    case Condition::WhiteNoise:
    case Condition::PinkNoise:
        return WithNoise(word, 20, condition == Condition::PinkNoise, seed);
    case Condition::Child300:
    case Condition::Child500: {
        const QString cents = condition == Condition::Child300 ? QStringLiteral("300") : QStringLiteral("500");
        return ThroughSox(word, QStringList{QStringLiteral("pitch"), cents, QStringLiteral("tempo"),
                                            QStringLiteral("0.9")} + pad);
    }
    case Condition::Soft:
        return Soft(word, seed);
    case Condition::Clipped:
        return FromDoubles(Scaled(Padded(word), std::pow(10, 10.0 / 20)));
    case Condition::Reverb:
        // Padded before the reverb, so the echo has the trailing 0.3 s to decay into.
        return ThroughSox(Padded(word), {QStringLiteral("reverb"), QStringLiteral("50")});
    case Condition::Telephone:
        return ThroughSox(Padded(word), {QStringLiteral("rate"), QStringLiteral("8k")});
    case Condition::Talk: {
        QVector<double> mixed = ToDoubles(TalkAlone(word, talk));
        const QVector<qint16> padded = Padded(word);
        // Normally the talk buffer is already at least as long as the padded word; the resize only
        // guarantees it.
        mixed.resize(std::max(mixed.size(), padded.size()));
        for (qsizetype i = 0; i < padded.size(); ++i)
            mixed[i] += padded.at(i);
        return FromDoubles(mixed);
    }
    }
    return {};
}
