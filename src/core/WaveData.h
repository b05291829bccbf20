#pragma once

#include <QByteArray>
#include <QVector>

// The format and samples of a RIFF/WAVE file holding 8- or 16-bit PCM.
class WaveData {
public:
    // False when the bytes are not a PCM wave file this program can play.
    bool Parse(const QByteArray& wave);
    // A wave file of 16-bit mono PCM samples.
    static QByteArray MonoPcm16(const QVector<qint16>& samples, int sampleRate);
    int ByteRate() const { return sampleRate * channels * bitsPerSample / 8; }

    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    QByteArray samples;
};
