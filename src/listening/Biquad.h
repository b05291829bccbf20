#pragma once

// A second-order Butterworth filter on 16 kHz samples (the Audio EQ Cookbook's biquad), fed one
// sample at a time.
class Biquad {
public:
    static Biquad HighPass(double hz);
    static Biquad LowPass(double hz);
    double operator()(double x);

private:
    Biquad(double hz, bool high);
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
