/*
 * Makes test speech with the synthesiser's FliteAwb voice and converts the wave into samples with
 * SpeechAudio::FromWave.
 */
#include "support/HeardSpeech.h"

#include "listening/SpeechAudio.h"
#include "media/Synthesiser.h"


namespace HeardSpeech {

QByteArray WaveOfWord(const QString& text) {
    return Synthesiser::Wave(Synthesiser::Voice::FliteAwb, text);
}

QVector<qint16> Said(const QString& text) {
    return SpeechAudio::FromWave(WaveOfWord(text));
}

} // namespace HeardSpeech
