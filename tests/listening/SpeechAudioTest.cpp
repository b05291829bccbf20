/*
 * Checks that SpeechAudio turns wave data of many layouts into mono 16-bit samples at
 * SpeechAudio::Rate, and that SpeechActivity finds speech in 160-sample frames. Tone and Voice
 * synthesise signals, and AmplitudeAt measures one frequency by correlating with a sine and a
 * cosine. Wave wraps raw bytes in a minimal PCM header so that FromWave can be fed hand-made
 * layouts. The last test has the sox program write real files in further layouts.
 */
#include "listening/SpeechActivity.h"
#include "listening/SpeechAudio.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

QVector<qint16> Tone(double hertz, int rate, double seconds, double amplitude) {
    // The sample count is rate·seconds truncated, e.g. 22050·0.5 = 11025.
    QVector<qint16> samples(static_cast<int>(rate * seconds));
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<qint16>(amplitude * std::sin(2 * M_PI * hertz * i / rate));
    return samples;
}

// The amplitude of one frequency in 16 kHz samples, away from the edges.
double AmplitudeAt(const QVector<qint16>& samples, double hertz) {
    double sine = 0, cosine = 0;
    const int edge = 400;
    // The input needs more than 800 samples, since 400 are skipped at each end and the divisor
    // below is the count left.
    for (int i = edge; i < samples.size() - edge; ++i) {
        sine += samples[i] * std::sin(2 * M_PI * hertz * i / SpeechAudio::Rate);
        cosine += samples[i] * std::cos(2 * M_PI * hertz * i / SpeechAudio::Rate);
    }
    // For a sine of amplitude A over N samples, the two sums combine to about A·N/2, so doubling
    // and dividing by N gives back A; here that is about 10000.
    return 2 * std::hypot(sine, cosine) / (samples.size() - 2 * edge);
}

TEST(SpeechAudio, ResamplingKeepsSpeechAndDropsWhatWouldFoldBack) {
    struct Case {
        int rate;
        double hertz, kept;
    };
    const Case cases[] = {
        {22050, 300, 1}, {22050, 3000, 1}, {44100, 6000, 1}, {8000, 1000, 1},
        {22050, 9500, 0}, {44100, 12000, 0}, // above 8 kHz: gone rather than heard as another tone
    };
    for (const auto& c : cases) {
        // Half a second at any input rate must come out as Rate/2 samples.
        const QVector<qint16> out = SpeechAudio::Resample(Tone(c.hertz, c.rate, 0.5, 10000), c.rate);
        EXPECT_EQ(out.size(), SpeechAudio::Rate / 2) << c.rate;
        if (c.kept > 0) {
            EXPECT_NEAR(AmplitudeAt(out, c.hertz), 10000, 300) << c.rate << " " << c.hertz;
        } else {
            // A tone that fails to be removed would be heard at Rate − f mod Rate, e.g. 9500 Hz at
            // 6500 Hz and 12000 Hz at 4000 Hz, so that frequency must be near silent.
            const double folded = SpeechAudio::Rate - std::fmod(c.hertz, SpeechAudio::Rate);
            EXPECT_LT(AmplitudeAt(out, folded), 300) << c.rate << " " << c.hertz;
        }
    }
}

QByteArray Wave(int rate, int channels, int bits, const QByteArray& data) {
    // The RIFF size field holds four dashes rather than a length.
    QByteArray wave("RIFF----WAVEfmt ");
    const auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wave.append(b, 4); };
    const auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wave.append(b, 2); };
    // The fmt chunk is 16 bytes: format 1, channels, rate, byte rate (e.g. 16000·2·8/8 = 32000),
    // block align and bits.
    put32(16);
    put16(1);
    put16(static_cast<quint16>(channels));
    put32(static_cast<quint32>(rate));
    put32(static_cast<quint32>(rate * channels * bits / 8));
    put16(static_cast<quint16>(channels * bits / 8));
    put16(static_cast<quint16>(bits));
    wave.append("data");
    put32(static_cast<quint32>(data.size()));
    return wave + data;
}

TEST(SpeechAudio, ReadsEightBitStereoAndSixteenBitMono) {
    // 8-bit stereo: the channels are mixed, 128 is silence.
    const QByteArray stereo = QByteArray::fromHex("ff01" "ff01" "c0c0" "4040");
    // Four stereo byte pairs must mix down to four mono samples.
    const QVector<qint16> mixed = SpeechAudio::FromWave(Wave(16000, 2, 8, stereo));
    ASSERT_EQ(mixed.size(), 4);
    EXPECT_EQ(mixed[0], 0);
    // The expected values sit 64·256 above and below silence, so 8-bit offsets are scaled by 256.
    EXPECT_EQ(mixed[2], 64 * 256);
    EXPECT_EQ(mixed[3], -64 * 256);

    const QVector<qint16> mono = SpeechAudio::FromWave(Wave(16000, 1, 16, QByteArray::fromHex("3412" "ccff")));
    EXPECT_EQ(mono, (QVector<qint16>{0x1234, -52}));

    // Bytes that are not a wave give an empty result rather than failing.
    EXPECT_TRUE(SpeechAudio::FromWave("RIFF not a wave").isEmpty());
}

TEST(SpeechActivity, HearsSpeechAndItsEndButNotSilenceOrSteadyNoise) {
    // A fixed seed keeps the noise, and so the frame counts, the same on every run.
    std::mt19937 random(3);
    std::normal_distribution<double> gauss;
    QVector<qint16> hiss(SpeechAudio::Rate * 2), roar(SpeechAudio::Rate * 4);
    for (qint16& s : hiss)
        s = static_cast<qint16>(gauss(random) * 60);
    for (qint16& s : roar)
        s = static_cast<qint16>(gauss(random) * 5000);
    const QVector<qint16> word = Tone(220, SpeechAudio::Rate, 0.4, 6000);

    EXPECT_EQ(SpeechActivity::SpeechFramesOf(QVector<qint16>(SpeechAudio::Rate, 0)), 0);
    EXPECT_EQ(SpeechActivity::SpeechFramesOf(hiss), 0);
    // The 0.4 s word is 6400 samples, or 40 frames of 160, and must be counted to within 2 frames
    // between two 2-second stretches of quiet hiss.
    EXPECT_NEAR(SpeechActivity::SpeechFramesOf(hiss + word + hiss), 40, 2);
    EXPECT_GT(SpeechActivity::SpeechFramesOf(word), 0) << "a speaker who starts at once";
    // A sine of amplitude 1000 has an RMS of about 707, roughly 21 dB over the hiss's 60, and its
    // 0.1 s is 10 frames.
    EXPECT_NEAR(SpeechActivity::SpeechFramesOf(hiss + Tone(220, SpeechAudio::Rate, 0.1, 1000) + hiss), 10, 1)
        << "a short word 20 dB over the room";
    // Four seconds are 400 frames, and fewer than half of them may count as speech.
    EXPECT_LT(SpeechActivity::SpeechFramesOf(roar), SpeechAudio::Rate * 4 / 160 / 2)
        << "a steady roar soon counts as the room";

    // A running detector keeps its state across Add calls. Half a second of hiss and then the word
    // is heard as speech not yet ended, and more hiss afterwards ends it.
    SpeechActivity running;
    running.Add(hiss.mid(0, 8000) + word);
    EXPECT_TRUE(running.HeardSpeech());
    EXPECT_FALSE(running.SpeechEnded());
    running.Add(hiss);
    EXPECT_TRUE(running.SpeechEnded());
}

// A voice at 180 Hz with its harmonics up to 3 kHz, falling 12 dB an octave as a throat's do,
// rising over its first 100 ms as a word's first sound does.
QVector<double> Voice(double seconds) {
    QVector<double> voice(static_cast<int>(SpeechAudio::Rate * seconds));
    for (int i = 0; i < voice.size(); ++i) {
        // Harmonics run while 180·k < 3000, so k goes to 16. The 1/k² amplitudes fall by a factor
        // of 4, i.e. 12 dB, per octave.
        for (int k = 1; k * 180 < 3000; ++k)
            voice[i] += std::sin(2 * M_PI * 180 * k * i / SpeechAudio::Rate) / (k * k);
        // A linear ramp over the first 1600 samples.
        voice[i] *= std::min(1.0, i / (0.1 * SpeechAudio::Rate));
    }
    return voice;
}

double Rms(const QVector<double>& x) {
    double sum = 0;
    for (const double v : x)
        sum += v * v;
    // The max with 1 makes an empty vector give 0 instead of dividing by zero.
    return std::sqrt(sum / std::max<qsizetype>(x.size(), 1));
}

// Where the voice begins is what tells a word's own first sound from noise before it: found in a
// hissing room, and neither a rumble nor a hiss before the voice passes for it.
TEST(SpeechActivity, FindsWhereTheVoiceBeginsInHissAndAfterNoiseBursts) {
    enum class Before { Nothing, Rumble, Hiss };
    const struct {
        const char* what;
        Before before;
        double roomBelowVoice; // dB
    } cases[] = {{"white noise 20 dB down", Before::Nothing, 20},
                 {"a rumble before the voice", Before::Rumble, 50},
                 {"a hiss before the voice", Before::Hiss, 50}};
    constexpr int VoiceFrame = 80;
    for (const auto& c : cases) {
        std::mt19937 random(5);
        std::normal_distribution<double> gauss;
        const QVector<double> voice = Voice(0.4);
        // Scaled so that the voice's RMS is 6000.
        const double scale = 6000 / Rms(voice);
        QVector<double> mixed(SpeechAudio::Rate * 2);
        // The room noise deviation is 6000·10^(-dB/20): 600 at 20 dB, about 19 at 50 dB.
        const double room = 6000 * std::pow(10, -c.roomBelowVoice / 20);
        double rumble = 0;
        for (int i = 0; i < mixed.size(); ++i) {
            mixed[i] = gauss(random) * room;
            // The burst covers frames 50 to 74 (samples 8000–11999), ending 5 frames before the
            // voice starts at sample 12800.
            const bool burst = i >= (VoiceFrame - 30) * 160 && i < (VoiceFrame - 5) * 160;
            // A one-pole low-pass of Gaussian noise, computed every sample but added only in the
            // rumble case.
            rumble = 0.995 * rumble + gauss(random) * 400;
            if (burst && c.before == Before::Rumble)
                mixed[i] += rumble;
            if (burst && c.before == Before::Hiss)
                mixed[i] += gauss(random) * 4000;
        }
        for (int i = 0; i < voice.size(); ++i)
            mixed[VoiceFrame * 160 + i] += voice[i] * scale;
        QVector<qint16> samples;
        for (const double x : mixed)
            samples << static_cast<qint16>(std::clamp(x, -32767.0, 32767.0));
        const SpeechActivity::Heard heard = SpeechActivity::Measure(samples);
        // The reported first voiced frame must be within 5 of frame 80 whatever came before it.
        EXPECT_NEAR(heard.firstVoiced, VoiceFrame, 5) << c.what;
    }
}

} // namespace

// Wave layouts other programs write, made by sox: each is heard as the same tone at 16 kHz.
TEST(SpeechAudio, ReadsEveryPcmAndFloatWaveLayout) {
    // The test needs sox to be found on the search path.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty()) << "sox makes the files";
    const QStringList layouts[] = {
        {"-b", "8", "-e", "unsigned-integer", "-r", "11025", "-c", "1"},
        {"-b", "16", "-r", "44100", "-c", "2"},
        {"-b", "24", "-r", "48000", "-c", "2"},       // written as WAVE_FORMAT_EXTENSIBLE
        {"-b", "32", "-e", "signed-integer", "-r", "22050", "-c", "1"},
        {"-b", "32", "-e", "floating-point", "-r", "16000", "-c", "3"},
        {"-b", "64", "-e", "floating-point", "-r", "8000", "-c", "1"},
    };
    QTemporaryDir dir;
    for (const QStringList& layout : layouts) {
        // Every layout writes the same file name, which sox overwrites each time.
        const QString file = dir.filePath(QStringLiteral("tone.wav"));
        QProcess sox;
        sox.start(QStringLiteral("sox"), QStringList{"-n"} + layout +
                                             QStringList{file, "synth", "0.5", "sine", "440", "vol", "0.3"});
        ASSERT_TRUE(sox.waitForFinished(30000) && sox.exitCode() == 0) << layout.join(' ').toStdString();
        QFile wave(file);
        ASSERT_TRUE(wave.open(QIODevice::ReadOnly));
        const QVector<qint16> samples = SpeechAudio::FromWave(wave.readAll());
        EXPECT_NEAR(samples.size(), SpeechAudio::Rate / 2, 2) << layout.join(' ').toStdString();
        // 0.3·32768 ≈ 9830 is the expected amplitude, with 600 of tolerance for each layout's
        // conversion.
        EXPECT_NEAR(AmplitudeAt(samples, 440), 0.3 * 32768, 600) << layout.join(' ').toStdString();
    }
}
