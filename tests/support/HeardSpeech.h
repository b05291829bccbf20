#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// What a microphone would hear, made at test time: words said by a synthesiser voice that is not
// the recordings' own (flite's awb stands in for the child).
namespace HeardSpeech {

// The word as the wave file the synthesiser wrote (its own rate); empty when it failed.
QByteArray WaveOfWord(const QString& text);
// The word as 16 kHz mono samples.
QVector<qint16> Said(const QString& text);

} // namespace HeardSpeech
