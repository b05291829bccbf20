/*
 * Converts pieces of raw PCM bytes into 16 kHz mono 16-bit samples. Convert appends each piece to
 * pending, decodes every whole frame into mono by averaging its channels, then emits output
 * samples for as long as mono holds all the input each one needs. used and produced count absolute
 * positions across calls, so where the pieces are cut never changes the result. FromWave parses a
 * whole file with WaveData and runs a single Convert over its samples.
 */
#include "core/SpeechSamples.h"

#include "core/WaveData.h"

#include <QtEndian>

#include <utility>

#include <algorithm>
#include <cmath>
#include <cstring>

SpeechSamples::SpeechSamples(int sampleRate, int channels, Type type)
    : rate(sampleRate), channels(channels), type(type) {}

int SpeechSamples::BytesPerSample() const {
    switch (type) {
    case Type::UInt8:
        return 1;
    case Type::Int16:
        return 2;
    case Type::Int32:
    case Type::Float:
        break;
    }
    // Int32 and Float both take four bytes.
    return 4;
}

double SpeechSamples::SampleAt(const char* p) const {
    switch (type) {
    case Type::UInt8:
        // 8-bit PCM is unsigned with 128 as silence: 0 maps to -1.0 and 255 to about 0.992.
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
    // A NaN or infinite float becomes silence, so it never reaches the averages.
    return std::isfinite(value) ? value : 0.0;
}

QVector<qint16> SpeechSamples::Convert(const QByteArray& bytes) {
    QVector<qint16> out;
    // An invalid rate or channel count returns nothing and buffers nothing.
    if (!IsValid())
        return out;
    pending += bytes;
    const int frameBytes = BytesPerSample() * channels;
    // A trailing partial frame stays in pending for the next call.
    const qsizetype frames = pending.size() / frameBytes;
    for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += SampleAt(pending.constData() + f * frameBytes + c * BytesPerSample());
        mono.push_back(sum / channels);
    }
    pending.remove(0, frames * frameBytes);
    // Output sample k starts at input k * rate / 16000, counted exactly in whole numbers so that
    // pieces of any size give the same samples. It is the mean of the input it covers when there
    // is more input than output (so that nothing above 8 kHz folds back into speech), else it lies
    // between two inputs.
    const qint64 bufferStart = used;
    for (;;) {
        // Example at 44100 Hz: output 0 covers inputs 0..1, and output 1 covers inputs 2..4 (88200
        // / 16000 = 5). Example at 8000 Hz: output 1 has from = 0 and part = 0.5, so it is halfway
        // between inputs 0 and 1.
        const qint64 from = produced * rate / Rate;
        const qint64 to = (produced + 1) * rate / Rate;
        const qint64 last = rate > Rate ? to - 1 : from + 1;
        // The loop stops when the last input this output needs is not decoded yet. That output is
        // produced on a later call.
        if (last - bufferStart >= static_cast<qint64>(mono.size()))
            break;
        double value = 0;
        if (rate > Rate) {
            for (qint64 i = from; i < to; ++i)
                value += mono[static_cast<size_t>(i - bufferStart)];
            value /= static_cast<double>(to - from);
        } else {
            const double part = static_cast<double>(produced * rate % Rate) / Rate;
            value = mono[static_cast<size_t>(from - bufferStart)] * (1 - part) + mono[static_cast<size_t>(from + 1 - bufferStart)] * part;
        }
        // The clamp keeps full-scale +1.0 at 32767 instead of overflowing qint16.
        out.push_back(static_cast<qint16>(std::lround(std::clamp(value * 32768.0, -32768.0, 32767.0))));
        ++produced;
    }
    const qint64 next = produced * rate / Rate;
    // Drops the input before the next output's start. The previous output needed everything up to
    // that start, so the min only keeps the erase within mono.
    mono.erase(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(std::min<qint64>(next - bufferStart, static_cast<qint64>(mono.size()))));
    // mono's first element is now input sample used, so index i - used addresses input i on the
    // next call.
    used = std::max(used, next);
    return out;
}

QVector<qint16> SpeechSamples::FromWave(const QByteArray& wave) {
    WaveData data;
    if (!data.Parse(wave))
        return {};
    // Parse accepts only 8 or 16 bits, so anything that is not 8 is decoded as Int16.
    SpeechSamples converter(data.sampleRate, data.channels, data.bitsPerSample == 8 ? Type::UInt8 : Type::Int16);
    return converter.Convert(data.samples);
}
