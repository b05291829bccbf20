/*
 * Joins the transcriber and the synthesiser: both must be installed. The wave comes from the
 * recording voice, and the IPA uses the British accent.
 */
#include "media/SpeechMaker.h"

#include "listening/Transcriber.h"
#include "media/Synthesiser.h"

bool SpeechMaker::Available() {
    return Transcriber::Available() && Synthesiser::IsInstalled(Synthesiser::RecordingVoice);
}

QByteArray SpeechMaker::Wave(const QString& written) {
    return Synthesiser::Wave(Synthesiser::RecordingVoice, written);
}

QString SpeechMaker::Transcription(const QString& written) {
    const QString ipa = Transcriber::Ipa(written, Transcriber::Accent::British);
    // An empty transcription still yields "//".
    return ipa.isEmpty() ? QStringLiteral("//") : QStringLiteral("/ ") + ipa + QStringLiteral(" /");
}
