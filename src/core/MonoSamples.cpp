/*
 * Converts raw PCM pieces to mono 16-bit. The channel samples of each frame are read as -1..1,
 * averaged and scaled back, and the bytes of an unfinished frame wait in pending for the next
 * piece.
 */
#include "core/MonoSamples.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

MonoSamples::MonoSamples(int channels, Type type) : channels(std::max(1, channels)), type(type) {}

int MonoSamples::BytesPerSample() const {
    switch (type) {
    case Type::UInt8:
        return 1;
    case Type::Int16:
        return 2;
    case Type::Int32:
    case Type::Float:
        break;
    }
    return 4;
}

// A sample in the range -1..1.
double MonoSamples::SampleAt(const char* p) const {
    // 8-bit samples are unsigned around 128; the others are signed little-endian. Float is read in
    // the machine's byte order, and a non-finite value counts as silence.
    switch (type) {
    case Type::UInt8:
        return (static_cast<unsigned char>(*p) - 128) / 128.0;
    case Type::Int16:
        return qFromLittleEndian<qint16>(p) / 32768.0;
    case Type::Int32:
        return qFromLittleEndian<qint32>(p) / 2147483648.0;
    case Type::Float:
        break;
    }
    float value = 0;
    std::memcpy(&value, p, sizeof value);
    return std::isfinite(value) ? value : 0.0;
}

QVector<qint16> MonoSamples::Convert(const QByteArray& bytes) {
    pending += bytes;
    const int frameBytes = BytesPerSample() * channels;
    const qsizetype frames = pending.size() / frameBytes;
    QVector<qint16> out(frames);
    for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += SampleAt(pending.constData() + f * frameBytes + c * BytesPerSample());
        // Example: 16-bit stereo samples 16384 and -16384 average to 0, and a float 1.0 gives
        // 32768, which is clamped to 32767.
        out[f] = static_cast<qint16>(std::lround(std::clamp(sum / channels * 32768.0, -32768.0, 32767.0)));
    }
    pending.remove(0, frames * frameBytes);
    return out;
}
