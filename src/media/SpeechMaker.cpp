#include "media/SpeechMaker.h"

#include <espeak-ng/speak_lib.h>

#include <QStringList>
#include <QtEndian>

namespace {

// As the default installation's recordings are made: a slower British voice, a short pause.
constexpr int Rate = 130;
constexpr int WordGap = 4;
const char* const Language = "en-gb";

QByteArray& Samples() {
    static QByteArray samples;
    return samples;
}

int Collect(short* wave, int count, espeak_EVENT*) {
    if (wave && count > 0)
        Samples().append(reinterpret_cast<const char*>(wave), count * static_cast<int>(sizeof(short)));
    return 0;
}

// The sample rate, or 0 when the library could not start; it starts once per run.
int SampleRate() {
    static const int rate = [] {
        const int started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        espeak_VOICE voice{};
        voice.languages = Language;
        if (started <= 0 || espeak_SetVoiceByProperties(&voice) != EE_OK)
            return 0;
        espeak_SetSynthCallback(Collect);
        espeak_SetParameter(espeakRATE, Rate, 0);
        espeak_SetParameter(espeakWORDGAP, WordGap, 0);
        return started;
    }();
    return rate;
}

void PutLittle32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void PutLittle16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

QByteArray WaveFile(const QByteArray& pcm, int rate) {
    QByteArray wave("RIFF");
    PutLittle32(wave, static_cast<quint32>(36 + pcm.size()));
    wave.append("WAVEfmt ");
    PutLittle32(wave, 16);
    PutLittle16(wave, 1); // PCM
    PutLittle16(wave, 1); // mono
    PutLittle32(wave, static_cast<quint32>(rate));
    PutLittle32(wave, static_cast<quint32>(rate * 2));
    PutLittle16(wave, 2);
    PutLittle16(wave, 16);
    wave.append("data");
    PutLittle32(wave, static_cast<quint32>(pcm.size()));
    return wave + pcm;
}

} // namespace

bool SpeechMaker::Available() {
    return SampleRate() > 0;
}

QByteArray SpeechMaker::Wave(const QString& written) {
    const int rate = SampleRate();
    if (rate <= 0)
        return QByteArray();
    Samples().clear();
    const QByteArray text = written.toUtf8();
    espeak_Synth(text.constData(), static_cast<size_t>(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    espeak_Synchronize();
    return Samples().isEmpty() ? QByteArray() : WaveFile(Samples(), rate);
}

QString SpeechMaker::Transcription(const QString& written) {
    if (SampleRate() <= 0)
        return QStringLiteral("//");
    const QByteArray text = written.toUtf8();
    const void* at = text.constData();
    QStringList parts;
    while (at) {
        const char* phonemes = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (phonemes && *phonemes)
            parts << QString::fromUtf8(phonemes).trimmed();
    }
    const QString ipa = parts.join(QLatin1Char(' '));
    return ipa.isEmpty() ? QStringLiteral("//") : QStringLiteral("/ ") + ipa + QStringLiteral(" /");
}
