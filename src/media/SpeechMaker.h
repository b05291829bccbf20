#pragma once

#include <QByteArray>
#include <QString>

// Makes a new word's recording and transcription with espeak-ng, in the voice and speed of the
// default installation's recordings.
class SpeechMaker {
public:
    // False when the speech library cannot start (no voice data installed).
    static bool Available();
    // A mono 16-bit PCM wave of the written form; empty when nothing could be made.
    static QByteArray Wave(const QString& written);
    // The transcription in IPA, "/ ... /"; "//" when none could be made.
    static QString Transcription(const QString& written);
};
