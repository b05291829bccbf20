#pragma once

#include <QByteArray>
#include <QVector>

// Audio as the recogniser hears it: 16 kHz, mono, 16-bit.
class SpeechAudio {
public:
    static constexpr int Rate = 16000;

    struct Mono {
        QVector<qint16> samples;
        int rate = 0;
    };

    // The samples of a sound file (every PCM and float wave layout, and whatever else libsndfile
    // reads; channels mixed) at
    // the file's own rate; empty when the bytes are no such file.
    static Mono MonoOf(const QByteArray& wave);
    // The same at 16 kHz.
    static QVector<qint16> FromWave(const QByteArray& wave);
    // Mono samples at another rate, filtered so that no sound above 8 kHz folds back in.
    static QVector<qint16> Resample(const QVector<qint16>& samples, int fromRate);
    // The samples with a hiss of the RMS amplitude under them, the same hiss for every recording.
    static QVector<qint16> WithHiss(const QVector<qint16>& samples, double level);
};
