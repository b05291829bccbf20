#pragma once

#include <QVector>

// How loud a stretch of 16 kHz speech is within a band of frequencies: what tells a hissing "s"
// from a soft "th", or the low third formant of "r" from "l".
class SoundBands {
public:
    // The 25 ms frame taken every 10 ms, as the recogniser's own, and its Hamming window.
    static constexpr int FrameLength = 400;
    static const double* HammingWindow();

    // The level in dB of lowHz..highHz over the 10 ms frames first..last; very low when they hold
    // nothing.
    static double Level(const QVector<qint16>& samples, int firstFrame, int lastFrame, double lowHz, double highHz);
};
