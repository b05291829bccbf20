#pragma once

#include <QByteArray>
#include <QVector>

// Audio as the recogniser hears it: 16 kHz, mono, 16-bit.
class SpeechAudio {
public:
    static constexpr int Rate = 16000;

    // The samples of a PCM wave file (8 or 16 bit, any rate, channels mixed); empty when the
    // bytes are no such file.
    static QVector<qint16> FromWave(const QByteArray& wave);
    // Mono samples at another rate, filtered so that no sound above 8 kHz folds back in.
    static QVector<qint16> Resample(const QVector<qint16>& samples, int fromRate);
};
