#pragma once

#include <QString>
#include <QVector>

// Speech made at test time by a synthesiser, for what a microphone would hear.
namespace SpokenWords {

// Writes text spoken by espeak-ng as a wave file; whether it was written.
bool SayToFile(const QString& text, const QString& path);
// The text spoken, as 16 kHz mono samples; empty when the synthesiser failed.
QVector<qint16> Say(const QString& text);
// A wave file of 16-bit mono PCM.
QByteArray WaveOf(const QVector<qint16>& samples, int sampleRate);

} // namespace SpokenWords
