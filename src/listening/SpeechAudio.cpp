#include "listening/SpeechAudio.h"

#include "core/MonoSamples.h"
#include "core/WaveData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FilterHalfWidth = 16; // input samples on each side, at the lower of the two rates

double Sinc(double x) {
    return x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
}

} // namespace

QVector<qint16> SpeechAudio::FromWave(const QByteArray& wave) {
    WaveData data;
    if (!data.Parse(wave))
        return {};
    MonoSamples mixer(data.channels, data.bitsPerSample == 8 ? MonoSamples::Type::UInt8 : MonoSamples::Type::Int16);
    return Resample(mixer.Convert(data.samples), data.sampleRate);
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
