#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Speech from Debian's synthesisers, each run as a program: the recordings' voice, and others
// that stand in for children saying a word.
class Synthesiser {
public:
    enum class Voice { FestivalSlt, FliteSlt, FliteAwb, FliteRms, FliteKal, EspeakUs, EspeakGb };
    // The voice of every recording, the default installation's and a parent's new words alike.
    static constexpr Voice RecordingVoice = Voice::FliteRms;

    static QString Name(Voice voice);
    // Whether the voice's program is installed.
    static bool IsInstalled(Voice voice);
    // Speaks each text into its wave file (mono, 16-bit); returns the texts that failed.
    static QStringList WriteWaves(Voice voice, const QVector<QPair<QString, QString>>& textsAndFiles);
    // One text as wave data; empty when it could not be made.
    static QByteArray Wave(Voice voice, const QString& text);
};
