/*
 * Tests SpeechSamples, which turns raw audio of a given rate, channel count and sample type into
 * one channel of 16-bit samples at 16 kHz, and which reads a WAVE file by its own format chunk. A
 * second of a 440 Hz tone is built in each layout. It is converted once whole and once in
 * 1001-byte pieces, and the result is judged by its length, its zero crossings and its RMS
 * loudness.
 */
#include "core/SpeechSamples.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A second of a 440 Hz tone at half the full scale, in the given layout; every channel the same.
QByteArray Tone(int rate, int channels, SpeechSamples::Type type) {
    QByteArray bytes;
    for (int i = 0; i < rate; ++i) {
        const double v = 0.5 * std::sin(2 * M_PI * 440.0 * i / rate);
        for (int c = 0; c < channels; ++c) {
            char b[4];
            switch (type) {
            case SpeechSamples::Type::UInt8:
                // Unsigned 8-bit audio puts silence at 128, so the tone swings around that value.
                bytes.append(static_cast<char>(static_cast<unsigned char>(std::lround(128 + v * 127))));
                // continue skips the four-byte append at the end of the channel loop, because this
                // type writes one byte.
                continue;
            case SpeechSamples::Type::Int16:
                qToLittleEndian(static_cast<qint16>(std::lround(v * 32767)), b);
                bytes.append(b, 2);
                continue;
            case SpeechSamples::Type::Int32:
                qToLittleEndian(static_cast<qint32>(std::lround(v * 2147483647.0)), b);
                // break drops through to the shared four-byte append below.
                break;
            case SpeechSamples::Type::Float: {
                const float f = static_cast<float>(v);
                // memcpy copies the float's bits in host byte order.
                std::memcpy(b, &f, 4);
                break;
            }
            }
            bytes.append(b, 4);
        }
    }
    return bytes;
}

// Counts sign changes between neighbouring samples; a whole cycle of a sine wave gives two.
int Crossings(const QVector<qint16>& samples) {
    int n = 0;
    for (qsizetype i = 1; i < samples.size(); ++i)
        n += (samples[i - 1] < 0) != (samples[i] < 0);
    return n;
}

double Rms(const QVector<qint16>& samples) {
    double sum = 0;
    for (const qint16 s : samples)
        sum += static_cast<double>(s) * s;
    // Dividing by at least one keeps an empty vector from producing a division by zero.
    return std::sqrt(sum / std::max<qsizetype>(1, samples.size()));
}

} // namespace

// Whatever a device or file gives, a second of the tone comes out as a second at 16 kHz, at the
// same pitch and loudness, whether it arrives whole or in pieces that cut frames in two.
TEST(SpeechSamples, AToneKeepsItsLengthPitchAndLoudnessInEveryLayout) {
    const struct {
        int rate;
        int channels;
        SpeechSamples::Type type;
    } layouts[] = {{16000, 1, SpeechSamples::Type::Int16}, {8000, 1, SpeechSamples::Type::UInt8},
                   {22050, 1, SpeechSamples::Type::Int16}, {44100, 2, SpeechSamples::Type::Int16},
                   {48000, 2, SpeechSamples::Type::Float}, {48000, 1, SpeechSamples::Type::Int32}};
    for (const auto& l : layouts) {
        const QByteArray tone = Tone(l.rate, l.channels, l.type);
        SpeechSamples whole(l.rate, l.channels, l.type);
        const QVector<qint16> once = whole.Convert(tone);
        SpeechSamples pieces(l.rate, l.channels, l.type);
        QVector<qint16> pieced;
        // 1001 divides none of the frame sizes evenly (1, 2, 4 or 8 bytes), so pieces split
        // frames, and the converter has to carry the partial bytes over to the next call.
        for (qsizetype at = 0; at < tone.size(); at += 1001)
            pieced += pieces.Convert(tone.mid(at, 1001));
        EXPECT_EQ(pieced, once) << l.rate << " Hz, " << l.channels << " channels";
        // A second at 16 kHz is 16000 samples, give or take 3 for resampling at the edges.
        EXPECT_NEAR(once.size(), 16000, 3) << l.rate;
        // 440 cycles in a second, at two crossings each, gives 880.
        EXPECT_NEAR(Crossings(once), 880, 4) << l.rate;
        // A sine wave at half of full scale has an RMS of 0.5 × 32767 / √2, about 11585.
        EXPECT_NEAR(Rms(once), 0.5 * 32767 / std::sqrt(2.0), 400) << l.rate;
    }
}

TEST(SpeechSamples, AWaveFileIsReadByItsOwnFormat) {
    QByteArray wave("RIFF....WAVEfmt ");
    char b[4];
    const auto u32 = [&](quint32 v) { qToLittleEndian(v, b); wave.append(b, 4); };
    const auto u16 = [&](quint16 v) { qToLittleEndian(v, b); wave.append(b, 2); };
    // Format chunk: size 16, format 1 (PCM), two channels, 32000 Hz, 128000 bytes a second,
    // four-byte frames of 16-bit samples.
    u32(16);
    u16(1);
    u16(2);
    u32(32000);
    u32(32000 * 4);
    u16(4);
    u16(16);
    wave += "data";
    const QByteArray tone = Tone(32000, 2, SpeechSamples::Type::Int16);
    u32(static_cast<quint32>(tone.size()));
    wave += tone;
    // FromWave takes the rate and layout from that chunk, so 32 kHz stereo still comes out as
    // about 16000 samples with 880 crossings.
    const QVector<qint16> samples = SpeechSamples::FromWave(wave);
    EXPECT_NEAR(samples.size(), 16000, 3);
    EXPECT_NEAR(Crossings(samples), 880, 4);
    // A header with no format chunk gives no samples.
    EXPECT_TRUE(SpeechSamples::FromWave("RIFF....WAVEnothing").isEmpty());
}
