/*
 * Reads and writes RIFF/WAVE files. Parse checks the 12-byte header and walks the chunk list. It
 * takes the format from a PCM "fmt " chunk and stops at the first "data" chunk, copying as much of
 * it as is actually present. MonoPcm16 writes the 44-byte header for 16-bit mono PCM followed by
 * the samples.
 */
#include "core/WaveData.h"

#include <QtEndian>

namespace {

// These helpers do no bounds check; callers check that the bytes exist first.
quint32 U32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 U16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

bool WaveData::Parse(const QByteArray& wave) {
    // "RIFF" is at offset 0, the overall size at 4 and "WAVE" at 8.
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    qsizetype at = 12;
    // Walk the chunks: "fmt " gives the format, "data" the samples; others are skipped.
    while (at + 8 <= wave.size()) {
        const QByteArray id = wave.mid(at, 4);
        const qsizetype size = U32(wave, at + 4);
        const qsizetype body = at + 8;
        // The size and length checks ensure all 16 bytes of the format fields can be read.
        if (id == "fmt " && size >= 16 && body + 16 <= wave.size()) {
            // Format tag 1 is integer PCM; any other tag is refused.
            if (U16(wave, body) != 1)
                return false;
            channels = U16(wave, body + 2);
            sampleRate = static_cast<int>(U32(wave, body + 4));
            bitsPerSample = U16(wave, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            samples = wave.mid(body, std::min<qsizetype>(size, wave.size() - body));
            // A "data" chunk before any "fmt " chunk fails, because haveFormat is still false.
            return haveFormat && channels > 0 && sampleRate > 0 &&
                   (bitsPerSample == 8 || bitsPerSample == 16);
        }
        // Chunks are padded to an even length. Example: a chunk of size 5 starting at 12 moves on
        // to 12 + 8 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    return false;
}

QByteArray WaveData::MonoPcm16(const QVector<qint16>& samples, int sampleRate) {
    QByteArray wave;
    const auto add = [&wave](auto value) {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        wave.append(bytes, sizeof value);
    };
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    wave += "RIFF";
    // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus
    // the data.
    add(quint32(36 + dataBytes));
    wave += "WAVEfmt ";
    add(quint32(16));
    add(quint16(1)); // PCM
    add(quint16(1)); // mono
    add(quint32(sampleRate));
    // Byte rate is rate × 1 channel × 2 bytes, and the block align that follows is 2.
    add(quint32(sampleRate * 2));
    add(quint16(2));
    add(quint16(16));
    wave += "data";
    add(dataBytes);
    for (const qint16 s : samples)
        add(s);
    return wave;
}
