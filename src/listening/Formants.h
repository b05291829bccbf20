#pragma once

#include <QVector>

// The resonances of the vocal tract in 16 kHz speech, found by linear prediction: what tells an
// "r" (its third formant pulled down towards the second) from an "l".
class Formants {
public:
    // The middle value over the 10 ms frames first..last of the nth formant (1 = the lowest) in
    // Hz; 0 when no frame shows that many.
    static double Median(const QVector<qint16>& samples, int firstFrame, int lastFrame, int nth);
};
