#pragma once

#include <QByteArray>

// The format and samples of a RIFF/WAVE file holding 8- or 16-bit PCM.
class WaveData {
public:
    // False when the bytes are not a PCM wave file this program can play.
    bool Parse(const QByteArray& wave);
    int ByteRate() const { return sampleRate * channels * bitsPerSample / 8; }

    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    QByteArray samples;
};
