#include "core/WaveData.h"

#include <QtEndian>

namespace {

quint32 U32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 U16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

bool WaveData::Parse(const QByteArray& wave) {
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    qsizetype at = 12;
    // Walk the chunks: "fmt " gives the format, "data" the samples; others are skipped.
    while (at + 8 <= wave.size()) {
        const QByteArray id = wave.mid(at, 4);
        const qsizetype size = U32(wave, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= wave.size()) {
            if (U16(wave, body) != 1)
                return false;
            channels = U16(wave, body + 2);
            sampleRate = static_cast<int>(U32(wave, body + 4));
            bitsPerSample = U16(wave, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            samples = wave.mid(body, std::min<qsizetype>(size, wave.size() - body));
            return haveFormat && channels > 0 && sampleRate > 0 &&
                   (bitsPerSample == 8 || bitsPerSample == 16);
        }
        at = body + size + (size & 1);
    }
    return false;
}
