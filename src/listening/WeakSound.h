#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class WordRecogniser;

// Which sound of a word was said as one of the slips Chinese-speaking children commonly make.
// Where a slip changes the spectrum (a hissed "s" for "th", a vowel-like "w" for "v", the low
// third formant of "r" for "l", the vowel running on, or no burst, where a final consonant should
// be), the bands decide, in the sounds the recogniser fits to the word said right; the other
// slips are fitted by the recogniser and must fit clearly better than the sound said right.
class WeakSound {
public:
    // The index in sounds (a word's spelling in phones, "TH R IY") of the sound said wrong; -1
    // when none stands out. samples: 16 kHz mono.
    static int Find(WordRecogniser& recogniser, const QVector<qint16>& samples, const QStringList& sounds);

private:
    struct Evidence {
        int index = -1;
        double strength = 0; // how far the band passed its line: the furthest wins
    };
    static Evidence FromBands(WordRecogniser& recogniser, const QVector<qint16>& samples, const QStringList& sounds);
    static int FromFits(WordRecogniser& recogniser, const QVector<qint16>& samples, const QStringList& sounds);
};
