#include "listening/SpeechAudio.h"

#include "core/WaveData.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FilterHalfWidth = 16; // input samples on each side, at the lower of the two rates

QVector<qint16> MixedSamples(const WaveData& data) {
    const int bytes = data.bitsPerSample / 8;
    const qsizetype frames = data.samples.size() / (bytes * data.channels);
    QVector<qint16> mono(frames);
    const auto* raw = reinterpret_cast<const uchar*>(data.samples.constData());
    for (qsizetype f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < data.channels; ++c) {
            const uchar* at = raw + (f * data.channels + c) * bytes;
            sum += bytes == 2 ? qFromLittleEndian<qint16>(at) : (static_cast<int>(*at) - 128) * 256;
        }
        mono[f] = static_cast<qint16>(sum / data.channels);
    }
    return mono;
}

double Sinc(double x) {
    return x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
}

} // namespace

QVector<qint16> SpeechAudio::FromWave(const QByteArray& wave) {
    WaveData data;
    if (!data.Parse(wave))
        return {};
    return Resample(MixedSamples(data), data.sampleRate);
}

QVector<qint16> SpeechAudio::Resample(const QVector<qint16>& samples, int fromRate) {
    if (fromRate == Rate || fromRate <= 0)
        return fromRate == Rate ? samples : QVector<qint16>();
    // A windowed sinc low-pass at the lower Nyquist frequency, evaluated at each output time.
    const double step = static_cast<double>(fromRate) / Rate;
    const double cutoff = std::min(1.0, 1.0 / step);
    const double reach = FilterHalfWidth / cutoff;
    const qsizetype count = static_cast<qsizetype>(samples.size() / step);
    QVector<qint16> out(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double centre = i * step;
        const qsizetype first = std::max<qsizetype>(0, static_cast<qsizetype>(std::ceil(centre - reach)));
        const qsizetype last = std::min<qsizetype>(samples.size() - 1, static_cast<qsizetype>(centre + reach));
        double sum = 0;
        for (qsizetype j = first; j <= last; ++j) {
            const double distance = j - centre;
            const double window = 0.5 + 0.5 * std::cos(M_PI * distance / reach);
            sum += samples.at(j) * cutoff * Sinc(distance * cutoff) * window;
        }
        out[i] = static_cast<qint16>(std::clamp(sum, -32768.0, 32767.0));
    }
    return out;
}
