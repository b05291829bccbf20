#include "listening/WeakSound.h"

#include "listening/Formants.h"
#include "listening/SoundBands.h"
#include "listening/WordRecogniser.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Levels in dB against the loudest sound of the word, set on words said by espeak-ng with one
// sound changed (bench_listening WhichSound) so that a child who said the word right is rarely
// shown a sound to fix. A "th" whose hiss above 3.5 kHz comes this close is an "s", a voiced one
// ("this") a "z", whose hiss is softer.
constexpr double HissedTh = -19;
constexpr double HissedDh = -23;
// A "v" this loud is a "w": a fricative is far softer than a glide.
constexpr double VoweledV = -10;
// An "r" pulls the third formant down towards the second: an "l" whose 2-3.5 kHz band falls this
// far below its 1-2 kHz band, or whose third formant comes this close to its second, is an "r".
constexpr double LoweredL = -9;
constexpr double CloseFormants = 800;
// A hundred hertz of the formants' gap weighs as much as a decibel of the bands.
constexpr double HertzPerDecibel = 100;
// A final fricative whose band below 1 kHz comes this close is the vowel running on: the
// consonant was left out.
constexpr double VoicedFricativeEnd = -10;
// A nasal murmur has little between 1 and 2 kHz, a vowel its second formant: a final nasal whose
// 1-2 kHz band comes this close to its band below 1 kHz is the vowel running on.
constexpr double VowelInNasal = -10;
// A final stop closes the mouth, then bursts: above 2 kHz the burst rises at least this far over
// the quietest moment since the vowel. The vowel fading alone rises less.
constexpr double StopBurst = 12;
constexpr int VowelEndFrames = 3;
constexpr int BurstFrames = 30;
// How far past its line, in decibels, a band must be before its sound is pointed out.
constexpr double Clearly = 0.5;

// The slips the recogniser weighs: vowels said long for short and short for long, and "r" and
// "w" said as their neighbours.
const QHash<QString, QStringList>& FittedSlips() {
    static const QHash<QString, QStringList> slips{
        {"IY", {"IH"}}, {"IH", {"IY"}}, {"UW", {"UH"}}, {"UH", {"UW"}}, {"R", {"L", "W"}}, {"W", {"V"}},
    };
    return slips;
}
// How much better, in the recogniser's log units, a slip must fit than the word said right.
constexpr int FittedMargin = 400;

bool IsFricative(const QString& phone) {
    static const QSet<QString> fricatives{"F", "V", "TH", "DH", "S", "Z", "SH", "ZH", "HH"};
    return fricatives.contains(phone);
}

// An "s" or "sh" next to a "th" hisses into the frames aligned to it ("sixth").
bool IsSibilant(const QString& phone) {
    static const QSet<QString> sibilants{"S", "Z", "SH", "ZH"};
    return sibilants.contains(phone);
}

bool IsNasal(const QString& phone) {
    return phone == QLatin1String("M") || phone == QLatin1String("N") || phone == QLatin1String("NG");
}

bool IsStop(const QString& phone) {
    static const QSet<QString> stops{"P", "B", "T", "D", "K", "G", "CH", "JH"};
    return stops.contains(phone);
}

// The most that the band above 2 kHz rises, from the end of the vowel before a final stop to
// some time after it, over its quietest moment before.
double BurstRise(const QVector<qint16>& samples, const WordRecogniser::Sound& stop) {
    const int from = stop.firstFrame - VowelEndFrames;
    double quietest = SoundBands::Level(samples, from, from, 2000, 8000);
    double rise = 0;
    for (int f = from + 1; f <= stop.lastFrame + BurstFrames; ++f) {
        const double level = SoundBands::Level(samples, f, f, 2000, 8000);
        rise = std::max(rise, level - quietest);
        quietest = std::min(quietest, level);
    }
    return rise;
}

// How far the third formant of an "l" lies above its second; none when they cannot be told.
double FormantGap(const QVector<qint16>& samples, const WordRecogniser::Sound& sound) {
    const QVector<double> formants = Formants::Medians(samples, sound.firstFrame, sound.lastFrame, 3);
    const double second = formants.at(1);
    const double third = formants.at(2);
    return second > 0 && third > 0 ? third - second : -1;
}

// How far past its line the spectrum of one sound says it was slipped; 0 or less when it does not.
// besideHiss: a sibilant comes before or after the sound.
double SlipStrength(const QVector<qint16>& samples, const WordRecogniser::Sound& sound, double peak, bool last,
                    bool besideHiss) {
    const auto level = [&](double lowHz, double highHz) {
        return SoundBands::Level(samples, sound.firstFrame, sound.lastFrame, lowHz, highHz) - peak;
    };
    double strength = 0;
    if (sound.phone == QLatin1String("TH") && !besideHiss)
        strength = level(3500, 8000) - HissedTh;
    else if (sound.phone == QLatin1String("DH") && !besideHiss)
        strength = level(3500, 8000) - HissedDh;
    else if (sound.phone == QLatin1String("V"))
        strength = level(0, 8000) - VoweledV;
    else if (sound.phone == QLatin1String("L")) {
        strength = LoweredL - (level(2000, 3500) - level(1000, 2000));
        const double gap = FormantGap(samples, sound);
        if (gap >= 0)
            strength = std::max(strength, (CloseFormants - gap) / HertzPerDecibel);
    }
    if (last && IsFricative(sound.phone))
        strength = std::max(strength, level(0, 1000) - VoicedFricativeEnd);
    else if (last && IsNasal(sound.phone))
        strength = std::max(strength, level(1000, 2000) - level(0, 1000) - VowelInNasal);
    else if (last && IsStop(sound.phone))
        strength = std::max(strength, StopBurst - BurstRise(samples, sound));
    return strength;
}

} // namespace

int WeakSound::Find(WordRecogniser& recogniser, const QVector<qint16>& samples, const QStringList& sounds) {
    const Evidence heard = FromBands(recogniser, samples, sounds);
    return heard.index >= 0 ? heard.index : FromFits(recogniser, samples, sounds);
}

WeakSound::Evidence WeakSound::FromBands(WordRecogniser& recogniser, const QVector<qint16>& samples,
                                         const QStringList& sounds) {
    const QVector<WordRecogniser::Sound> aligned = recogniser.AlignSounds(samples, sounds.join(QLatin1Char(' ')));
    double peak = -1e9;
    for (const WordRecogniser::Sound& sound : aligned)
        peak = std::max(peak, SoundBands::Level(samples, sound.firstFrame, sound.lastFrame, 0, 8000));
    Evidence strongest{-1, Clearly};
    for (int i = 0; i < aligned.size(); ++i) {
        const bool besideHiss = (i > 0 && IsSibilant(aligned.at(i - 1).phone)) ||
                                (i + 1 < aligned.size() && IsSibilant(aligned.at(i + 1).phone));
        const double strength = SlipStrength(samples, aligned.at(i), peak, i == aligned.size() - 1, besideHiss);
        if (strength > strongest.strength)
            strongest = Evidence{i, strength};
    }
    return strongest;
}

// Each slip fitted to the recording alone against the word said right. A race of all of them in
// one search, or a slip that wins narrowly, pointed at a sound in more than half of the words
// said right.
int WeakSound::FromFits(WordRecogniser& recogniser, const QVector<qint16>& samples, const QStringList& sounds) {
    int weakest = -1;
    int bestFit = INT_MIN;
    std::optional<WordRecogniser::Result> right; // fitted once, and only for a word with such a sound
    for (int i = 0; i < sounds.size(); ++i) {
        for (const QString& slip : FittedSlips().value(sounds.at(i))) {
            if (!right)
                right = recogniser.ChooseSpelt(samples, {{sounds.join(QLatin1Char(' '))}});
            QStringList said = sounds;
            said[i] = slip;
            const WordRecogniser::Result slipped = recogniser.ChooseSpelt(samples, {{said.join(QLatin1Char(' '))}});
            // The word said right may not fit at all where the child said the slip.
            const bool clearly =
                slipped.choice >= 0 && (right->choice < 0 || slipped.score - right->score > FittedMargin);
            if (clearly && slipped.score > bestFit) {
                bestFit = slipped.score;
                weakest = i;
            }
        }
    }
    return weakest;
}
