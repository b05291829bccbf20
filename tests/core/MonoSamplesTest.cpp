#include "core/MonoSamples.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A 440 Hz tone at half the full scale over 8000 frames; channel c holds it times (c + 1) / channels,
// so that the mix is the tone times (channels + 1) / (2 * channels).
QByteArray Tone(int channels, MonoSamples::Type type) {
    QByteArray bytes;
    for (int i = 0; i < 8000; ++i) {
        for (int c = 0; c < channels; ++c) {
            const double v = 0.5 * std::sin(2 * M_PI * 440.0 * i / 8000) * (c + 1) / channels;
            char b[4];
            switch (type) {
            case MonoSamples::Type::UInt8:
                bytes.append(static_cast<char>(static_cast<unsigned char>(std::lround(128 + v * 128))));
                continue;
            case MonoSamples::Type::Int16:
                qToLittleEndian(static_cast<qint16>(std::lround(v * 32768)), b);
                bytes.append(b, 2);
                continue;
            case MonoSamples::Type::Int32:
                qToLittleEndian(static_cast<qint32>(std::lround(v * 2147483648.0)), b);
                break;
            case MonoSamples::Type::Float: {
                const float f = static_cast<float>(v);
                std::memcpy(b, &f, 4);
                break;
            }
            }
            bytes.append(b, 4);
        }
    }
    return bytes;
}

} // namespace

// Whatever layout a device gives, the mix is the mean of the channels at 16 bits, whether the
// bytes arrive whole or in pieces that cut frames in two.
TEST(MonoSamples, EveryLayoutMixesToTheMeanOfItsChannels) {
    const struct {
        int channels;
        MonoSamples::Type type;
        int tolerance; // the layout's own rounding, in 16-bit steps
    } layouts[] = {{1, MonoSamples::Type::Int16, 0}, {1, MonoSamples::Type::UInt8, 256},
                   {2, MonoSamples::Type::Int16, 1}, {2, MonoSamples::Type::Float, 1},
                   {6, MonoSamples::Type::Int32, 1}};
    for (const auto& l : layouts) {
        const QByteArray tone = Tone(l.channels, l.type);
        const QVector<qint16> whole = MonoSamples(l.channels, l.type).Convert(tone);
        MonoSamples pieces(l.channels, l.type);
        QVector<qint16> pieced;
        for (qsizetype at = 0; at < tone.size(); at += 1001)
            pieced += pieces.Convert(tone.mid(at, 1001));
        EXPECT_EQ(pieced, whole) << l.channels << " channels";
        ASSERT_EQ(whole.size(), 8000) << l.channels;
        const double gain = (l.channels + 1) / (2.0 * l.channels);
        int worst = 0;
        for (int i = 0; i < 8000; ++i) {
            const double expected = 0.5 * std::sin(2 * M_PI * 440.0 * i / 8000) * gain * 32768;
            worst = std::max(worst, static_cast<int>(std::abs(whole[i] - expected)));
        }
        EXPECT_LE(worst, l.tolerance + 1) << l.channels << " channels";
    }
}
