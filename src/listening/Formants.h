#pragma once

#include <QVector>

// The resonances of the vocal tract in 16 kHz speech, found by linear prediction: what tells an
// "r" (its third formant pulled down towards the second) from an "l".
class Formants {
public:
    // The middle value over the 10 ms frames first..last of each of the count lowest formants in
    // Hz, lowest first; 0 for one no frame shows.
    static QVector<double> Medians(const QVector<qint16>& samples, int firstFrame, int lastFrame, int count);
};
