/*
 * Computes cookbook low- or high-pass coefficients at the cutoff, all divided by a0, and keeps the
 * last two inputs and outputs, so each call moves the filter on by one sample; each instance
 * carries its own state for one stream.
 */
#include "listening/Biquad.h"

#include "listening/SpeechActivity.h"

#include <QtMath>

#include <cmath>

Biquad::Biquad(double hz, bool high) {
    const double w = 2 * M_PI * hz / SpeechActivity::SampleRate;
    // sin(w)/(2Q) with Q = 1/√2, the Butterworth value.
    const double alpha = std::sin(w) / std::sqrt(2.0);
    const double a0 = 1 + alpha;
    const double side = high ? (1 + std::cos(w)) / 2 : (1 - std::cos(w)) / 2;
    b0 = side / a0;
    b1 = (high ? -2 : 2) * side / a0;
    b2 = b0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
}

Biquad Biquad::HighPass(double hz) {
    return Biquad(hz, true);
}

Biquad Biquad::LowPass(double hz) {
    return Biquad(hz, false);
}

double Biquad::operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}
