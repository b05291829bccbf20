/*
 * Decodes a sound file held in memory with libsndfile, mixes its channels to mono 16-bit samples
 * and resamples them to Rate with a windowed-sinc low-pass. FromWave chains MonoOf and Resample,
 * and gives an empty vector when the file cannot be read. The virtual I/O callbacks share one
 * Reading, whose position they keep inside the byte array. WithHiss adds Gaussian noise that is
 * the same on every call.
 */
#include "listening/SpeechAudio.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

namespace {

// The filter's reach in input samples is this divided by the cutoff, so it spans 16 samples on
// each side at the lower rate.
constexpr int FilterHalfWidth = 16; // input samples on each side, at the lower of the two rates

double Sinc(double x) {
    return x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
}

// libsndfile reads the bytes in memory through these.
struct Reading {
    const QByteArray* bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user) {
    return static_cast<Reading*>(user)->bytes->size();
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* reading = static_cast<Reading*>(user);
    const sf_count_t base = whence == SEEK_CUR ? reading->at : whence == SEEK_END ? reading->bytes->size() : 0;
    // Clamping the position to 0..size means Read can never copy from outside the bytes.
    reading->at = std::clamp<sf_count_t>(base + offset, 0, reading->bytes->size());
    return reading->at;
}

sf_count_t Read(void* into, sf_count_t count, void* user) {
    auto* reading = static_cast<Reading*>(user);
    const sf_count_t taken = std::min<sf_count_t>(count, reading->bytes->size() - reading->at);
    std::memcpy(into, reading->bytes->constData() + reading->at, static_cast<size_t>(taken));
    reading->at += taken;
    return taken;
}

// The file is opened only for reading, so writes take nothing.
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<Reading*>(user)->at;
}

qint16 ToInt16(double value) {
    // libsndfile's doubles lie in -1..1; 1.0 would give 32768, so the result is clamped to 32767.
    return static_cast<qint16>(std::lround(std::clamp(value * 32768.0, -32768.0, 32767.0)));
}

// The filter's taps for one fractional position between input samples, computed once per
// position: the slow part (sin and cos) stays out of the loop over the samples.
struct Phase {
    qsizetype firstOffset = 0; // of the first tap, from the input sample before the output time
    std::vector<double> taps;
};

Phase MakePhase(double fraction, double cutoff, double reach) {
    Phase phase;
    // The taps cover the input offsets j from ceil(fraction - reach) to floor(fraction + reach),
    // counted from the input sample before the output time, at a distance of j - fraction.
    phase.firstOffset = static_cast<qsizetype>(std::ceil(fraction - reach));
    for (qsizetype j = phase.firstOffset; j <= static_cast<qsizetype>(std::floor(fraction + reach)); ++j) {
        const double distance = j - fraction;
        // A raised-cosine (Hann) window, 1 at the centre and falling to 0 at ±reach, tapers the
        // sinc's tails.
        const double window = 0.5 + 0.5 * std::cos(M_PI * distance / reach);
        // Scaling the sinc by cutoff keeps the gain at zero frequency near 1 when the band is
        // narrowed for downsampling.
        phase.taps.push_back(cutoff * Sinc(distance * cutoff) * window);
    }
    return phase;
}

} // namespace

SpeechAudio::Mono SpeechAudio::MonoOf(const QByteArray& wave) {
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    Reading reading{&wave};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reading);
    Mono mono;
    if (!file)
        return mono;
    // A file that reports no channels or no rate gives an empty Mono, and FromWave turns that into
    // an empty vector.
    if (info.channels > 0 && info.samplerate > 0) {
        std::vector<double> frames(static_cast<size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_double(file, frames.data(), info.frames);
        mono.rate = info.samplerate;
        // The count actually read may be shorter than the count the header gave.
        mono.samples.resize(got);
        for (sf_count_t i = 0; i < got; ++i) {
            const double* frame = frames.data() + i * info.channels;
            mono.samples[i] = ToInt16(std::accumulate(frame, frame + info.channels, 0.0) / info.channels);
        }
    }
    sf_close(file);
    return mono;
}

QVector<qint16> SpeechAudio::FromWave(const QByteArray& wave) {
    const Mono mono = MonoOf(wave);
    return mono.samples.isEmpty() ? QVector<qint16>() : Resample(mono.samples, mono.rate);
}

QVector<qint16> SpeechAudio::Resample(const QVector<qint16>& samples, int fromRate) {
    // The input comes back unchanged at the target rate, and empty for a non-positive rate.
    if (fromRate == Rate || fromRate <= 0)
        return fromRate == Rate ? samples : QVector<qint16>();
    // A windowed sinc low-pass at the lower Nyquist frequency, evaluated at each output time. The
    // output times fall on as many positions between input samples as the rates' ratio allows.
    const int period = Rate / std::gcd(fromRate, Rate);
    const double step = static_cast<double>(fromRate) / Rate;
    // The cutoff is relative to the input's Nyquist frequency: a step of 3 (48000 Hz into 16000
    // Hz) gives 1/3, while upsampling (a step below 1) keeps 1.
    const double cutoff = std::min(1.0, 1.0 / step);
    const double reach = FilterHalfWidth / cutoff;
    std::vector<Phase> phases;
    for (int p = 0; p < period; ++p) {
        // For 44100 Hz and p = 1, the centre is 2.75625, so the phase's fraction is 0.75625.
        const double centre = static_cast<double>(p) * fromRate / Rate;
        phases.push_back(MakePhase(centre - std::floor(centre), cutoff, reach));
    }
    const qsizetype count = static_cast<qsizetype>(samples.size() / step);
    QVector<qint16> out(count);
    for (qsizetype i = 0; i < count; ++i) {
        const Phase& phase = phases.at(static_cast<size_t>(i % period));
        // The product is taken in 64 bits so that long inputs cannot overflow before the division
        // gives the input sample before the output time.
        const qsizetype base = static_cast<qsizetype>(i * static_cast<qint64>(fromRate) / Rate) + phase.firstOffset;
        double sum = 0;
        for (std::size_t t = 0; t < phase.taps.size(); ++t) {
            const qsizetype j = base + static_cast<qsizetype>(t);
            // Taps that fall before the first or after the last input sample are skipped, as if
            // the input were padded with zeros.
            if (j >= 0 && j < samples.size())
                sum += samples.at(j) * phase.taps[t];
        }
        out[i] = static_cast<qint16>(std::clamp(std::round(sum), -32768.0, 32767.0));
    }
    return out;
}

QVector<qint16> SpeechAudio::WithHiss(const QVector<qint16>& samples, double level) {
    if (level <= 0)
        return samples;
    // The fixed seed gives the same hiss for the same input and level on every call.
    std::mt19937 random(1);
    std::normal_distribution<double> hiss(0, level);
    QVector<qint16> out(samples.size());
    for (qsizetype i = 0; i < samples.size(); ++i)
        out[i] = static_cast<qint16>(std::clamp(std::round(samples.at(i) + hiss(random)), -32768.0, 32767.0));
    return out;
}
