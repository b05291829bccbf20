#include "listening/SpeechActivity.h"

#include <algorithm>
#include <cmath>

namespace {

// Speech is this many times louder (in amplitude) than the quietest stretch heard so far.
constexpr double SpeechOverFloor = 4.0;
// Below this loudness nothing counts as speech, however quiet the room (a dead microphone).
constexpr double MinSpeechLevel = 300.0;

double Level(const qint16* frame, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += static_cast<double>(frame[i]) * frame[i];
    return std::sqrt(sum / count);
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
    const bool speech = level >= MinSpeechLevel && level >= noiseFloor * SpeechOverFloor;
    if (speech) {
        ++speechFrames;
        quietAfterSpeech = 0;
    } else if (speechFrames > 0) {
        ++quietAfterSpeech;
    }
}

bool SpeechActivity::SpeechEnded() const {
    return HeardSpeech() && quietAfterSpeech >= EndQuietFrames;
}

int SpeechActivity::SpeechFramesOf(const QVector<qint16>& samples) {
    SpeechActivity activity;
    activity.Add(samples);
    return activity.HeardSpeech() ? activity.SpeechFrames() : 0;
}
