#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The rooms, voices and microphones a child's word may come through, made from a clean recording
// (16 kHz mono) in this process or with sox: the conditions the read-along verdict is measured in.
class SpeechConditions {
public:
    enum class Condition {
        Clean,
        WhiteNoise, // 20 dB below the speech
        PinkNoise,  // 20 dB below the speech
        Child300,   // pitch +300 cents, 10 % slower: a child-like voice
        Child500,
        Soft,       // -45 dBFS speech over a -70 dBFS room
        Clipped,    // 10 dB louder, clipped at full scale
        Reverb,     // sox reverb 50
        Telephone,  // through 8 kHz
        Talk,       // three other words 10 dB down over the word
    };
    static constexpr Condition All[] = {Condition::Clean,    Condition::WhiteNoise, Condition::PinkNoise,
                                        Condition::Child300, Condition::Child500,   Condition::Soft,
                                        Condition::Clipped,  Condition::Reverb,     Condition::Telephone,
                                        Condition::Talk};

    static QString Name(Condition condition);
    // Whether sox is installed (the child-like voices, the echo and the telephone need it).
    static bool HaveSox();
    // The word in the condition, with a little room before and after; talk is the background
    // talk (used by Condition::Talk only). Empty when sox failed.
    static QVector<qint16> Apply(Condition condition, const QVector<qint16>& word,
                                 const QVector<qint16>& talk = {}, unsigned seed = 1);
    // A wave file of 16 kHz mono 16-bit PCM.
    static QByteArray WaveOf(const QVector<qint16>& samples);
    // espeak-ng's American voice saying phonemes in its own notation ("Tr'i:"), in a clean room:
    // a word said with a sound changed on purpose.
    static QVector<qint16> SaidAsPhonemes(const QString& phonemes);
    // The background talk alone, at the level it has under a word.
    static QVector<qint16> TalkAlone(const QVector<qint16>& word, const QVector<qint16>& talk);
};
