#pragma once

#include <QByteArray>
#include <QString>

// Makes a new word's recording, in the voice of the default installation's recordings, and its
// transcription from espeak-ng.
class SpeechMaker {
public:
    // False when the voice or espeak-ng is not installed.
    static bool Available();
    // A mono 16-bit PCM wave of the written form; empty when nothing could be made.
    static QByteArray Wave(const QString& written);
    // The transcription in IPA, "/ ... /"; "//" when none could be made.
    static QString Transcription(const QString& written);
};
