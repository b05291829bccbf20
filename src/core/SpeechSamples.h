#pragma once

#include <QByteArray>
#include <QVector>

#include <vector>

// Turns PCM of any rate, channel count and common sample type into the 16 kHz mono 16-bit samples
// the recogniser takes, piece by piece as a sound device delivers it: a frame cut between two
// pieces, and the resampling's position, carry over to the next piece.
class SpeechSamples {
public:
    static constexpr int Rate = 16000;
    enum class Type { UInt8, Int16, Int32, Float };

    SpeechSamples(int sampleRate, int channels, Type type);

    // The 16 kHz samples that the bytes complete.
    QVector<qint16> Convert(const QByteArray& bytes);
    bool IsValid() const { return rate > 0 && channels > 0; }

    // A whole wave file (8- or 16-bit PCM); empty when it is not one.
    static QVector<qint16> FromWave(const QByteArray& wave);

private:
    int BytesPerSample() const;
    double SampleAt(const char* p) const;

    int rate;
    int channels;
    Type type;
    QByteArray pending;
    std::vector<double> mono; // input samples not yet used up, in the range -1..1
    qint64 used = 0;          // input samples dropped before mono's first
    qint64 produced = 0;      // output samples so far
};
