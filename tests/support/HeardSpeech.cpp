#include "support/HeardSpeech.h"

#include "listening/SpeechAudio.h"
#include "media/Synthesiser.h"

#include <QtEndian>

namespace HeardSpeech {

QByteArray WaveOfWord(const QString& text) {
    return Synthesiser::Wave(Synthesiser::Voice::FliteAwb, text);
}

QVector<qint16> Said(const QString& text) {
    return SpeechAudio::FromWave(WaveOfWord(text));
}

QByteArray WaveOf(const QVector<qint16>& samples, int sampleRate) {
    QByteArray wave;
    const auto add = [&wave](auto value) {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        wave.append(bytes, sizeof value);
    };
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    wave += "RIFF";
    add(quint32(36 + dataBytes));
    wave += "WAVEfmt ";
    add(quint32(16));
    add(quint16(1)); // PCM
    add(quint16(1)); // mono
    add(quint32(sampleRate));
    add(quint32(sampleRate * 2));
    add(quint16(2));
    add(quint16(16));
    wave += "data";
    add(dataBytes);
    for (const qint16 s : samples)
        add(s);
    return wave;
}

} // namespace HeardSpeech
