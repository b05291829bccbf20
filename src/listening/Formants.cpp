/*
 * Estimates formants one window per hop: the window is pre-emphasised and Hamming-weighted, an
 * order-18 predictor is fitted, its polynomial's roots are found, and the roots above the lowest
 * formant that are narrow enough give the frame's formants. Medians gathers the nth lowest formant
 * of each frame into one bucket per n and returns each bucket's median. Frames that are silent or
 * whose predictor turns unstable add nothing.
 */
#include "listening/Formants.h"

#include "listening/SoundBands.h"
#include "listening/SpeechActivity.h"
#include "listening/SpeechAudio.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace {

constexpr int Rate = SpeechAudio::Rate;
constexpr int Hop = SpeechActivity::FrameSamples;
constexpr int Window = SoundBands::FrameLength;
// Two poles for each kilohertz of the band and two for the glottis and the lips.
constexpr int Order = 18;
// A resonance wider than this is the spectrum's slope, not a formant.
constexpr double WidestFormant = 400;
constexpr double LowestFormant = 150;

// Prediction coefficients 1, a1..ap of one frame, from its autocorrelation (Levinson-Durbin);
// empty for silence.
std::vector<double> Prediction(const std::vector<double>& frame) {
    // Lags 0..Order over the whole windowed frame; lag k sums the products of samples k apart.
    std::vector<double> r(Order + 1, 0.0);
    for (int k = 0; k <= Order; ++k) {
        for (size_t j = static_cast<size_t>(k); j < frame.size(); ++j)
            r[static_cast<size_t>(k)] += frame[j] * frame[j - static_cast<size_t>(k)];
    }
    // No energy at all: there is nothing to predict.
    if (r[0] <= 0)
        return {};
    std::vector<double> a(Order + 1, 0.0);
    a[0] = 1;
    double error = r[0];
    for (int i = 1; i <= Order; ++i) {
        double sum = r[static_cast<size_t>(i)];
        for (int j = 1; j < i; ++j)
            sum += a[static_cast<size_t>(j)] * r[static_cast<size_t>(i - j)];
        // The reflection coefficient for this order; a copy is updated because the step reads
        // a[i-j] while it writes a[j].
        const double k = -sum / error;
        std::vector<double> next = a;
        for (int j = 1; j < i; ++j)
            next[static_cast<size_t>(j)] += k * a[static_cast<size_t>(i - j)];
        next[static_cast<size_t>(i)] = k;
        a = next;
        // The error shrinks by 1−k²; a non-positive value means |k| ≥ 1, an unstable predictor,
        // and the frame is dropped.
        error *= 1 - k * k;
        if (error <= 0)
            return {};
    }
    return a;
}

// The roots of z^p + a1 z^(p-1) + ... + ap, all at once (Durand-Kerner).
std::vector<std::complex<double>> Roots(const std::vector<double>& a) {
    using C = std::complex<double>;
    const size_t p = a.size() - 1;
    std::vector<C> roots(p);
    for (size_t i = 0; i < p; ++i)
        roots[i] = std::pow(C(0.4, 0.9), static_cast<double>(i));
    // Horner evaluation with a[0] = 1 as the leading coefficient.
    const auto value = [&a](C z) {
        C v = 1;
        for (size_t i = 1; i < a.size(); ++i)
            v = v * z + a[i];
        return v;
    };
    // At most 200 sweeps, ending early once no root moved more than 1e-9; roots change in place,
    // so later roots in a sweep already see the moved ones.
    for (int round = 0; round < 200; ++round) {
        double moved = 0;
        for (size_t i = 0; i < p; ++i) {
            C denominator = 1;
            for (size_t j = 0; j < p; ++j) {
                if (j != i)
                    denominator *= roots[i] - roots[j];
            }
            const C step = value(roots[i]) / denominator;
            roots[i] -= step;
            moved = std::max(moved, std::abs(step));
        }
        if (moved < 1e-9)
            break;
    }
    return roots;
}

// The formants of one frame, lowest first.
std::vector<double> FrameFormants(const QVector<qint16>& samples, qsizetype start) {
    std::vector<double> frame(Window);
    const double* window = SoundBands::HammingWindow();
    double previous = 0;
    for (int j = 0; j < Window; ++j) {
        // Past the end of the samples the frame is padded with zeros.
        const double x = start + j < samples.size() ? samples.at(start + j) : 0.0;
        // Pre-emphasis lifts the higher formants to the height of the first.
        frame[static_cast<size_t>(j)] = (x - 0.97 * previous) * window[j];
        previous = x;
    }
    const std::vector<double> a = Prediction(frame);
    if (a.empty())
        return {};
    std::vector<double> found;
    for (const std::complex<double>& z : Roots(a)) {
        // The angle gives the frequency: at a 16000 Hz rate, an angle of π/4 is 2000 Hz.
        const double hz = std::arg(z) * Rate / (2 * M_PI);
        // Bandwidth from the radius: at 16000 Hz a radius of 0.95 gives about 261 Hz and is kept,
        // while 0.9 gives about 537 Hz and is dropped.
        const double width = -std::log(std::abs(z)) * Rate / M_PI;
        // Positive imaginary part keeps one root of each conjugate pair and leaves out real roots.
        if (z.imag() > 0 && hz > LowestFormant && width < WidestFormant)
            found.push_back(hz);
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

QVector<double> Formants::Medians(const QVector<qint16>& samples, int firstFrame, int lastFrame, int count) {
    // A negative count gives no buckets and an empty result.
    std::vector<std::vector<double>> values(static_cast<size_t>(std::max(count, 0)));
    for (int f = std::max(0, firstFrame); f <= lastFrame; ++f) {
        const std::vector<double> found = FrameFormants(samples, static_cast<qsizetype>(f) * Hop);
        // A frame with fewer formants than count fills only the lower buckets, so buckets may
        // differ in size.
        for (size_t n = 0; n < values.size() && n < found.size(); ++n)
            values[n].push_back(found[n]);
    }
    QVector<double> medians;
    for (std::vector<double>& nth : values) {
        // For an even count this takes the upper of the two middle values: of four values, the one
        // at index 2.
        const auto middle = nth.begin() + static_cast<std::ptrdiff_t>(nth.size() / 2);
        std::nth_element(nth.begin(), middle, nth.end());
        medians << (nth.empty() ? 0.0 : *middle);
    }
    return medians;
}
