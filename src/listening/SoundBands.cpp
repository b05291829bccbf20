/*
 * Measures how loud 16 kHz audio is within a band of frequencies by taking the discrete Fourier
 * transform of only the bins in that band, over Hamming-windowed 400-sample frames started every
 * 160 samples. The window and cosine tables are built once, on first use, and shared by every
 * call.
 */
#include "listening/SoundBands.h"

#include "listening/SpeechActivity.h"
#include "listening/SpeechAudio.h"

#include <QtMath>

#include <cmath>

namespace {

constexpr int Rate = SpeechAudio::Rate;
constexpr int Hop = SpeechActivity::FrameSamples;
constexpr int Window = SoundBands::FrameLength;
constexpr double Floor = 1e-3;

// The Hamming window and one period of the cosine, once: the spectrum is taken many times a turn.
struct Tables {
    double window[Window];
    double cosine[Window];
    Tables() {
        for (int j = 0; j < Window; ++j) {
            window[j] = 0.54 - 0.46 * std::cos(2 * M_PI * j / (Window - 1));
            // Bin k's basis at sample j is the cosine at phase (j * k) mod Window, so one period
            // sampled at Window points serves every bin.
            cosine[j] = std::cos(2 * M_PI * j / Window);
        }
    }
};

const Tables& Shared() {
    static const Tables tables;
    return tables;
}

// The energy of the bins first..last (Rate / Window Hz apart) of one windowed frame.
double BinsEnergy(const double* frame, int firstBin, int lastBin) {
    const Tables& t = Shared();
    double energy = 0;
    for (int k = firstBin; k <= lastBin; ++k) {
        double re = 0, im = 0;
        for (int j = 0, phase = 0; j < Window; ++j, phase = (phase + k) % Window) {
            re += frame[j] * t.cosine[phase];
            // Shifting the phase by three quarters of a period turns the cosine into the sine; its
            // sign does not matter, since only re² + im² is kept.
            im += frame[j] * t.cosine[(phase + Window / 4 * 3) % Window];
        }
        energy += re * re + im * im;
    }
    return energy;
}

} // namespace

const double* SoundBands::HammingWindow() {
    return Shared().window;
}

double SoundBands::Level(const QVector<qint16>& samples, int firstFrame, int lastFrame, double lowHz, double highHz) {
    const int firstBin = qMax(0, qCeil(lowHz * Window / Rate));
    // Bins are Rate / Window = 40 Hz apart: 4000..8000 Hz gives bins 100 to 199, so the top edge
    // is left out; the last bin is capped at Window / 2, the Nyquist bin.
    const int lastBin = qMin(Window / 2, qCeil(highHz * Window / Rate) - 1);
    double energy = 0;
    int frames = 0;
    double frame[Window];
    const Tables& t = Shared();
    for (int f = qMax(0, firstFrame); f <= lastFrame; ++f, ++frames) {
        const qsizetype start = static_cast<qsizetype>(f) * Hop;
        for (int j = 0; j < Window; ++j)
            frame[j] = start + j < samples.size() ? samples.at(start + j) * t.window[j] : 0.0;
        energy += BinsEnergy(frame, firstBin, lastBin);
    }
    // The energy is averaged per frame; Floor keeps the logarithm finite, so an empty range of
    // frames gives -30 dB.
    return 10 * std::log10(Floor + (frames ? energy / frames : 0));
}
