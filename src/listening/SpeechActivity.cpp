#include "listening/SpeechActivity.h"

#include "listening/Biquad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Speech is this many times louder (in amplitude, 12 dB) than the room.
constexpr double SpeechOverRoom = 4.0;
// Below this loudness (about -64 dBFS) nothing counts as speech, however quiet the room: the
// last bits of a sound card's own hiss.
constexpr double MinSpeechLevel = 20.0;
constexpr int FullScale = 32767;
// Nothing this far below the loudest tenth of a second (30 dB) is speech: the breath and hiss a
// synthesiser or a noise gate leaves around a word in a room of digital silence.
constexpr double BelowLoudest = 31.6;
// Frames this close to the loudest (10 dB) are the speaker's own, whatever talk is behind them.
constexpr double LoudWithin = 3.16;
// A pause this long (250 ms) between loud frames parts two words; a word's own stops are shorter.
constexpr int WordPause = 25;
// A quiet room, for a recording too short to hold any room around the word.
constexpr double QuietRoom = 100.0;
constexpr int FramesWithRoom = 100;

double Level(const qint16* frame, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += static_cast<double>(frame[i]) * frame[i];
    return std::sqrt(sum / count);
}

bool Clipped(const qint16* frame, int count) {
    return std::any_of(frame, frame + count, [](qint16 s) { return std::abs(static_cast<int>(s)) >= FullScale; });
}

// Whether the 30 ms from the frame on repeat with a voice's period (2 to 16 ms: a child's pitch
// down to a man's). Only 300 Hz to 2 kHz is weighed: there a voice is strong and a hiss weak, and
// a rumble, whose neighbouring samples are alike, is gone.
bool IsVoiced(const QVector<qint16>& samples, qsizetype at) {
    constexpr int Window = 480, ShortestPeriod = 32, LongestPeriod = 256, WarmUp = 160;
    constexpr double Periodic = 0.5;
    if (at + Window + LongestPeriod > samples.size())
        return false;
    QVector<double> d(Window + LongestPeriod);
    Biquad high = Biquad::HighPass(300), low = Biquad::LowPass(2000), lower = Biquad::LowPass(2000);
    for (qsizetype i = -std::min<qsizetype>(at, WarmUp); i < d.size(); ++i) {
        const double x = lower(low(high(samples.at(at + i))));
        if (i >= 0)
            d[i] = x;
    }
    double energy = 0;
    for (int i = 0; i < Window; ++i)
        energy += d[i] * d[i];
    for (int lag = ShortestPeriod; lag <= LongestPeriod && energy > 0; ++lag) {
        double shared = 0, later = 0;
        for (int i = 0; i < Window; ++i) {
            shared += d[i] * d[i + lag];
            later += d[i + lag] * d[i + lag];
        }
        if (later > 0 && shared / std::sqrt(energy * later) > Periodic)
            return true;
    }
    return false;
}

bool IsSpeech(double level, double floor) {
    return level >= MinSpeechLevel && level >= floor;
}

} // namespace

void SpeechActivity::Add(const QVector<qint16>& samples) {
    pending += samples;
    qsizetype at = 0;
    for (; at + FrameSamples <= pending.size(); at += FrameSamples)
        AddFrame(pending.constData() + at);
    pending.remove(0, at);
}

void SpeechActivity::AddFrame(const qint16* frame) {
    const double level = Level(frame, FrameSamples);
    // The floor follows quieter frames at once and louder surroundings within a second or two;
    // it starts as a quiet room, for a speaker who starts at once.
    noiseFloor = std::min(level, noiseFloor * 1.02 + 1.0);
    if (IsSpeech(level, noiseFloor * SpeechOverRoom)) {
        ++speechFrames;
        quietAfterSpeech = 0;
    } else if (speechFrames > 0) {
        ++quietAfterSpeech;
    }
}

bool SpeechActivity::SpeechEnded() const {
    return HeardSpeech() && quietAfterSpeech >= EndQuietFrames;
}

SpeechActivity::Heard SpeechActivity::Measure(const QVector<qint16>& samples) {
    Heard heard;
    const int frames = static_cast<int>(samples.size() / FrameSamples);
    QVector<double> levels(frames);
    for (int f = 0; f < frames; ++f)
        levels[f] = Level(samples.constData() + f * FrameSamples, FrameSamples);
    heard.deadSilent = std::all_of(samples.begin(), samples.end(), [](qint16 s) { return s == 0; });
    if (frames == 0)
        return heard;
    QVector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + frames / 10, sorted.end());
    heard.roomLevel = sorted.at(frames / 10);
    if (frames < FramesWithRoom)
        heard.roomLevel = std::min(heard.roomLevel, QuietRoom);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    heard.loudestLevel = loudest;
    const double floor = std::max(heard.roomLevel * SpeechOverRoom, loudest / BelowLoudest);
    heard.speech.resize(frames);
    heard.loud.resize(frames);
    int clipped = 0;
    for (int f = 0; f < frames; ++f) {
        heard.speech[f] = IsSpeech(levels.at(f), floor);
        heard.loud[f] = heard.speech[f] && levels.at(f) >= loudest / LoudWithin;
        if (!heard.speech[f])
            continue;
        ++heard.speechFrames;
        clipped += Clipped(samples.constData() + f * FrameSamples, FrameSamples) ? 1 : 0;
        heard.firstFrame = heard.firstFrame < 0 ? f : heard.firstFrame;
        if (heard.firstVoiced < 0 && IsVoiced(samples, static_cast<qsizetype>(f) * FrameSamples))
            heard.firstVoiced = f;
        heard.lastFrame = f;
    }
    if (heard.speechFrames < MinSpeechFrames)
        heard.speechFrames = 0;
    heard.clippedShare = heard.speechFrames ? static_cast<double>(clipped) / heard.speechFrames : 0;
    return heard;
}

int SpeechActivity::SpeechFramesOf(const QVector<qint16>& samples) {
    return Measure(samples).speechFrames;
}

SpeechActivity::Heard SpeechActivity::Heard::Between(int first, int last) const {
    Heard part = *this;
    first = std::max(first, 0);
    const int count = std::max(0, std::min<int>(last, speech.size() - 1) - first + 1);
    part.speech = speech.mid(first, count);
    part.loud = loud.mid(first, count);
    part.firstFrame = part.speech.indexOf(true);
    part.lastFrame = part.speech.lastIndexOf(true);
    part.speechFrames = speechFrames ? static_cast<int>(part.speech.count(true)) : 0;
    // A voice heard before the cut is heard from its start.
    part.firstVoiced = firstVoiced < 0 || firstVoiced >= first + count ? -1 : std::max(firstVoiced - first, 0);
    return part;
}

int SpeechActivity::Heard::LoudStretches() const {
    int stretches = 0, quiet = WordPause;
    for (const bool isLoud : loud) {
        if (isLoud && quiet >= WordPause)
            ++stretches;
        quiet = isLoud ? 0 : quiet + 1;
    }
    return stretches;
}
