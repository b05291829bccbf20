#include "listening/ReadAlongJudge.h"

#include "listening/BandExtension.h"
#include "listening/PhoneLetters.h"
#include "listening/SpeechActivity.h"
#include "listening/SpeechAudio.h"
#include "listening/WeakSound.h"
#include "listening/WordRecogniser.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How far, per frame of speech, the word's fit may fall below the free phone loop's: the loop
// fits any sound best, so a word said clearly comes close to it and mumbling does not. Set on
// words said by synthesisers other than the recordings' voice (bench_listening).
constexpr double AcceptGap = 40;
constexpr double TwoStarGap = 20;
constexpr double ThreeStarGap = 5;
// The word must span most of the speech: the rest would be another word or a mumble.
constexpr double MinCovered = 0.6;
// The word may begin this many frames before the voice is first heard (its unvoiced first
// sounds: "st", "th"), not more: noise before the speech is no part of the word.
constexpr int EarlyStartFrames = 25;
// Searched again, the recording is cut to its speech and this many 10 ms frames around it.
constexpr int LeadFrames = 3;
constexpr int TrailFrames = 5;
// The longest silence within a word: the closure before a stop's burst.
constexpr int StopFrames = 8;
// A word said slowly or with a sound added is heard by the free phone loop as at most twice its
// sounds and three more; more is other speech the word was stretched over ("pear" over
// "thermodynamics").
constexpr int MoreSounds = 2;
constexpr int ExtraSounds = 3;
// Frequency warps of the recogniser's front end tried for each recording: none, and the shorter
// vocal tracts of children.
constexpr double Warps[] = {1.0, 1.15, 1.3};
// The recording is also heard played slower by these factors (at 13,440 and 12,000 samples a
// second instead of 16,000), under no warp: every frequency lowered alike brings a child's voice
// nearer the adults the model learnt from than the front end's warp can.
constexpr double Slowings[] = {16000.0 / 13440, 16000.0 / 12000};
// How much better per frame a slowed hearing must fit than the recording as it came, twice that
// when it hears another word: slowing also drops the hiss above 6 kHz, and adults' words slowed
// in noise were heard as other words.
constexpr double SlowedMargin = 8;
// No room is quieter than this, in dB under the loudest 10 ms of the speech.
constexpr double QuietestRoom = 50;
// The quiet kept before and after the speech, enough for the recogniser's noise estimate. The
// model takes the mean of the whole recording off every frame: with all the quiet kept, a child
// who waited longer before speaking got another verdict for the same word.
constexpr int RoomFrames = 20;

// The target first, then its rivals in one fixed order, whatever order they came in.
QStringList TargetAndRivals(const QString& target, const QStringList& others) {
    QStringList rivals;
    for (const QString& other : others) {
        if (other.compare(target, Qt::CaseInsensitive) != 0 && !rivals.contains(other, Qt::CaseInsensitive))
            rivals << other;
    }
    std::sort(rivals.begin(), rivals.end());
    return QStringList{target} + rivals;
}

// No microphone gives exact zeros, and the recogniser, which learnt from real rooms, hears them
// badly: its log energies and the mean it takes off every frame fall far below any room's. A
// recording quieter between words than any room gets the hiss that brings it up to one.
QVector<qint16> InARoom(const QVector<qint16>& samples, const SpeechActivity::Heard& heard) {
    const double room = heard.loudestLevel * std::pow(10, -QuietestRoom / 20);
    return SpeechAudio::WithHiss(samples, std::sqrt(std::max(0.0, room * room - heard.roomLevel * heard.roomLevel)));
}

// The recording played slower by the factor: every frequency lowered alike.
QVector<qint16> Slowed(const QVector<qint16>& samples, double slowing) {
    return slowing == 1 ? samples : SpeechAudio::Resample(samples, qRound(SpeechAudio::Rate / slowing));
}

// The share of the loud speech frames that fall within the word's frames: talk further back
// need not be covered, another word said as loud as this one must.
double Covered(const SpeechActivity::Heard& heard, int first, int last) {
    const int loud = static_cast<int>(std::count(heard.loud.begin(), heard.loud.end(), true));
    int inside = 0;
    for (int f = std::max(0, first); f <= last && f < heard.loud.size(); ++f)
        inside += heard.loud.at(f) ? 1 : 0;
    return loud ? static_cast<double>(inside) / loud : 0;
}

// The last frame of speech reached from the frame going step (−1 or 1) at a time over no more
// than a stop's silence at once.
int Joined(const SpeechActivity::Heard& heard, int frame, int step) {
    for (int f = frame + step, silent = 0; f >= 0 && f < heard.speech.size() && silent <= StopFrames; f += step) {
        silent = heard.speech.at(f) ? 0 : silent + 1;
        frame = heard.speech.at(f) ? f : frame;
    }
    return frame;
}

// The loud speech, the quieter speech joined to it ("s" in "six") and a little around them: the
// frames to search again when the first search put the word in the quiet.
std::pair<int, int> SpeechSpan(const SpeechActivity::Heard& heard) {
    return {std::max(0, Joined(heard, heard.FirstLoud(), -1) - LeadFrames),
            std::min(static_cast<int>(heard.speech.size()) - 1, Joined(heard, heard.LastLoud(), 1) + TrailFrames)};
}

// The samples of the frames first to last.
QVector<qint16> Frames(const QVector<qint16>& samples, int first, int last) {
    return samples.mid(static_cast<qsizetype>(first) * SpeechActivity::FrameSamples,
                       static_cast<qsizetype>(last - first + 1) * SpeechActivity::FrameSamples);
}

// Words as written: "get up" and "T-shirt" are two.
int WordsIn(const QString& written) {
    static const QRegularExpression between(QStringLiteral("[\\s-]+"));
    return std::max<int>(1, static_cast<int>(written.split(between, Qt::SkipEmptyParts).size()));
}

// The words of the unit that sound like the target with more after it ("let's" for "let").
QStringList Longer(WordRecogniser& recogniser, const QStringList& words) {
    const QStringList own = recogniser.Spellings(words.front());
    QStringList longer;
    for (const QString& rival : words.mid(1)) {
        const QStringList spellings = recogniser.Spellings(rival);
        const bool extends = std::any_of(spellings.begin(), spellings.end(), [&own](const QString& spelling) {
            return std::any_of(own.begin(), own.end(),
                               [&spelling](const QString& start) { return spelling.startsWith(start + QLatin1Char(' ')); });
        });
        if (extends)
            longer << rival;
    }
    return longer;
}

int StarsFor(double gap) {
    return gap <= ThreeStarGap ? 3 : gap <= TwoStarGap ? 2 : 1;
}

} // namespace

ReadAlongJudge::ReadAlongJudge() = default;
ReadAlongJudge::~ReadAlongJudge() = default;

ReadAlongJudge& ReadAlongJudge::Shared() {
    static ReadAlongJudge judge;
    return judge;
}

void ReadAlongJudge::Load() {
    if (!recognisers.empty())
        return;
    for (const double warp : Warps) {
        recognisers.push_back(std::make_unique<WordRecogniser>(warp));
        if (!recognisers.back()->IsReady())
            return;
    }
}

bool ReadAlongJudge::IsReady() {
    Load();
    return std::all_of(recognisers.begin(), recognisers.end(), [](const auto& r) { return r->IsReady(); });
}

QString ReadAlongJudge::Problem() {
    Load();
    for (const auto& recogniser : recognisers) {
        if (!recogniser->IsReady())
            return recogniser->Problem();
    }
    return QString();
}

bool ReadAlongJudge::CanSpell(const QString& word) {
    return IsReady() && !recognisers.front()->Spellings(word).isEmpty();
}

// The free phone loop hears far more sounds in the speech than the word has.
bool ReadAlongJudge::Hearing::Stretched() const {
    const auto sounds = static_cast<int>(chosen.phones.split(QLatin1Char(' ')).size());
    return bare && loopSounds > MoreSounds * sounds + ExtraSounds;
}

// The word spans most of the speech: the rest would be another word or a mumble.
bool ReadAlongJudge::Hearing::Covers(const SpeechActivity::Heard& heard) const {
    return recogniser && Covered(heard, firstFrame, lastFrame) >= MinCovered;
}

// The word begins in the quiet before the speech: noise there is no part of the word.
bool ReadAlongJudge::Hearing::StartsEarly(const SpeechActivity::Heard& heard) const {
    return firstFrame < heard.SpeechStart() - EarlyStartFrames;
}

// The search among the words heard in one way: the recording, as it came or played slower by a
// factor, under one recogniser. speechFrames: those of the recording as it came.
ReadAlongJudge::Hearing ReadAlongJudge::Hear(WordRecogniser& recogniser, const QVector<qint16>& samples,
                                             int speechFrames, const QStringList& words, double slowing, bool bare) {
    Hearing hearing;
    if (speechFrames == 0)
        return hearing;
    hearing.chosen = recogniser.Choose(samples, words, bare);
    if (hearing.chosen.choice < 0)
        return hearing;
    hearing.recogniser = &recogniser;
    hearing.slowing = slowing;
    hearing.bare = bare;
    hearing.firstFrame = qRound(hearing.chosen.firstFrame / slowing);
    hearing.lastFrame = qRound(hearing.chosen.lastFrame / slowing);
    const WordRecogniser::Loop loop = recogniser.PhoneLoop(samples);
    hearing.loopSounds = loop.sounds;
    hearing.gap = static_cast<double>(loop.score - hearing.chosen.score) / (speechFrames * slowing);
    // Per frame of the recording as it came, so that slowing alone gains nothing.
    hearing.rank = hearing.gap * slowing;
    return hearing;
}

// The search among the words in the way whose winner, whatever word it is, fits the speech best
// against the free phone loop: the vocal tract that explains the recording best.
ReadAlongJudge::Hearing ReadAlongJudge::BestHearing(const QVector<qint16>& samples, int speechFrames,
                                                    const QStringList& words, bool bare) {
    Hearing best;
    const auto keep = [&best](Hearing hearing) {
        if (hearing.recogniser && (!best.recogniser || hearing.rank < best.rank))
            best = std::move(hearing);
    };
    for (const auto& recogniser : recognisers)
        keep(Hear(*recogniser, samples, speechFrames, words, 1.0, bare));
    const int asCame = best.chosen.choice;
    for (const double slowing : Slowings) {
        const QVector<qint16> slower = Slowed(samples, slowing);
        Hearing slowed = Hear(*recognisers.front(), slower, speechFrames, words, slowing, bare);
        slowed.rank += slowed.chosen.choice == asCame ? SlowedMargin : 2 * SlowedMargin;
        keep(std::move(slowed));
    }
    return best;
}

ReadAlongJudge::Verdict ReadAlongJudge::Judge(const QVector<qint16>& recording, const QString& target,
                                              const QStringList& others) {
    Verdict verdict;
    const SpeechActivity::Heard whole = SpeechActivity::Measure(recording);
    verdict.deadSilent = whole.deadSilent;
    verdict.tooLoud = whole.MostlyClipped();
    if (whole.speechFrames == 0 || !IsReady())
        return verdict;
    verdict.outcome = Outcome::Rejected;
    // The same quiet around the speech, however long the recording waited before and after it.
    const int from = std::max(0, whole.firstFrame - RoomFrames);
    const QVector<qint16> samples = Frames(recording, from, whole.lastFrame + RoomFrames);
    const SpeechActivity::Heard heard = whole.Between(from, whole.lastFrame + RoomFrames);
    // A telephone's band lacks the hiss the recogniser listens for: some of it is given back.
    QVector<qint16> plain = BandExtension::IsNarrow(samples, heard.firstFrame, heard.lastFrame)
                                ? BandExtension::Widened(samples)
                                : samples;
    QVector<qint16> hissed = InARoom(plain, heard);
    const QStringList words = TargetAndRivals(target, others);
    // Scores compare per frame of speech, however long the quiet around it.
    Hearing heardAs = BestHearing(hissed, heard.speechFrames, words, false);
    SpeechActivity::Heard judged = heard;
    // The frames from..to alone, searched again.
    const auto searchAgain = [&](int from, int to, bool bare) {
        plain = Frames(plain, from, to);
        hissed = Frames(hissed, from, to);
        judged = heard.Between(from, to);
        heardAs = BestHearing(hissed, judged.speechFrames, words, bare);
    };
    if (!heardAs.Covers(heard)) {
        // The word the search chose sits in the quiet, not on the speech: a voice the model hears
        // poorly (a child's, a telephone's) passed for silence. The speech alone is searched
        // again, with no silence around the word, which must explain all of it. More words one
        // after another than the target has are talk, or the word among others.
        if (heard.LoudStretches() > WordsIn(target))
            return verdict;
        const auto [from, to] = SpeechSpan(heard);
        searchAgain(from, to, true);
    } else if (heardAs.chosen.choice == 0 && heardAs.StartsEarly(heard)) {
        // The target won with its first sound laid over the noise before the speech: without
        // that noise, the search may choose again.
        searchAgain(std::max(0, heard.SpeechStart() - EarlyStartFrames), static_cast<int>(heard.speech.size()) - 1, false);
    }
    const WordRecogniser::Result& chosen = heardAs.chosen;
    // When the word fits nowhere, its sounds are still weighed, under no warp.
    WordRecogniser& recogniser = heardAs.recogniser ? *heardAs.recogniser : *recognisers.front();
    const QString phones = chosen.choice == 0 ? chosen.phones : recogniser.Spellings(target).value(0);
    // Another word of the unit that wins is never the target, however close the target came.
    if (chosen.choice == 0 && heardAs.Covers(judged) && !heardAs.StartsEarly(judged) && !heardAs.Stretched() &&
        !LongerWordWins(heardAs, hissed, judged, words)) {
        verdict.gap = heardAs.gap;
        if (heardAs.gap <= AcceptGap) {
            verdict.outcome = Outcome::Accepted;
            verdict.stars = StarsFor(heardAs.gap);
        }
    }
    // The sounds are weighed in the recording itself, played as the search heard it: the room's
    // hiss helps the recogniser choose among words, but would pass for a sound left out.
    FindWeakSound(recogniser, Slowed(plain, heardAs.slowing), target, phones, verdict);
    return verdict;
}

// The target won with quiet allowed after it, where the last sounds of a longer word of the unit
// may have passed for that quiet (a final "s" in a noisy room). Searched over the speech alone, with
// no quiet around the words, the longer word must not fit better.
bool ReadAlongJudge::LongerWordWins(const Hearing& heardAs, const QVector<qint16>& hissed,
                                    const SpeechActivity::Heard& judged, const QStringList& words) {
    const QStringList longer = heardAs.bare ? QStringList() : Longer(*heardAs.recogniser, words);
    if (longer.isEmpty())
        return false;
    const auto [from, to] = SpeechSpan(judged);
    const QVector<qint16> speech = Slowed(Frames(hissed, from, to), heardAs.slowing);
    return heardAs.recogniser->Choose(speech, QStringList{words.front()} + longer, true).choice > 0;
}

void ReadAlongJudge::FindWeakSound(WordRecogniser& recogniser, const QVector<qint16>& samples, const QString& target,
                                   const QString& phones, Verdict& verdict) {
    const QStringList sounds = phones.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QVector<PhoneLetters::Span> spans = PhoneLetters::Align(target, sounds);
    if (spans.size() != sounds.size())
        return;
    const int weakest = WeakSound::Find(recogniser, samples, sounds);
    if (weakest < 0 || spans.at(weakest).count == 0)
        return;
    verdict.weakFirst = spans.at(weakest).first;
    verdict.weakCount = spans.at(weakest).count;
    verdict.weakPhone = sounds.at(weakest);
    verdict.weakAtEnd = weakest == sounds.size() - 1;
    // A word with a sound to fix is not said perfectly.
    verdict.stars = std::min(verdict.stars, 2);
}
