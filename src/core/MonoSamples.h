#pragma once

#include <QByteArray>
#include <QVector>

// Mixes PCM of any common sample type and channel count down to mono 16-bit at the same rate,
// piece by piece as a sound device delivers it: a frame cut between two pieces carries over.
class MonoSamples {
public:
    enum class Type { UInt8, Int16, Int32, Float };

    MonoSamples(int channels, Type type);

    // The samples of the frames the bytes complete.
    QVector<qint16> Convert(const QByteArray& bytes);

private:
    int BytesPerSample() const;
    double SampleAt(const char* p) const;

    int channels;
    Type type;
    QByteArray pending;
};
