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
    return 4;
}

double SpeechSamples::SampleAt(const char* p) const {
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

QVector<qint16> SpeechSamples::Convert(const QByteArray& bytes) {
    QVector<qint16> out;
    if (!IsValid())
        return out;
    pending += bytes;
    const int frameBytes = BytesPerSample() * channels;
    const qsizetype frames = pending.size() / frameBytes;
    for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += SampleAt(pending.constData() + f * frameBytes + c * BytesPerSample());
        mono.push_back(sum / channels);
    }
    pending.remove(0, frames * frameBytes);
    // Each output sample is the mean of the input it covers when there is more input than output
    // (so that nothing above 8 kHz folds back into speech), else it lies between two inputs.
    const double step = static_cast<double>(rate) / Rate;
    const double span = std::max(step, 1.0);
    while (position + span < static_cast<double>(mono.size())) {
        double value = 0;
        if (step > 1) {
            const auto from = static_cast<size_t>(position);
            const auto to = static_cast<size_t>(position + step);
            for (size_t i = from; i < to; ++i)
                value += mono[i];
            value /= static_cast<double>(to - from);
        } else {
            const auto at = static_cast<size_t>(position);
            const double part = position - static_cast<double>(at);
            value = mono[at] * (1 - part) + mono[at + 1] * part;
        }
        out.push_back(static_cast<qint16>(std::lround(std::clamp(value * 32768.0, -32768.0, 32767.0))));
        position += step;
    }
    const auto used = static_cast<size_t>(position);
    mono.erase(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(std::min(used, mono.size())));
    position -= static_cast<double>(used);
    return out;
}

QVector<qint16> SpeechSamples::FromWave(const QByteArray& wave) {
    WaveData data;
    if (!data.Parse(wave))
        return {};
    SpeechSamples converter(data.sampleRate, data.channels, data.bitsPerSample == 8 ? Type::UInt8 : Type::Int16);
    return converter.Convert(data.samples);
}
