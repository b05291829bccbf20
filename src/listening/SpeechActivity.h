#pragma once

#include <QVector>

// Finds speech in 16 kHz mono audio by its loudness against the quietest part of the recording,
// and tells when a speaker who started has stopped.
class SpeechActivity {
public:
    static constexpr int SampleRate = 16000;

    // Feeds the next samples of a running recording.
    void Add(const QVector<qint16>& samples);
    bool HeardSpeech() const { return speechFrames >= MinSpeechFrames; }
    // The 10 ms frames heard as speech so far.
    int SpeechFrames() const { return speechFrames; }
    // True once speech was heard and has been followed by enough quiet.
    bool SpeechEnded() const;

    // The 10 ms frames of a whole recording that hold speech; none when too few to be a word.
    static int SpeechFramesOf(const QVector<qint16>& samples);

private:
    static constexpr int FrameSamples = 160; // 10 ms
    static constexpr int MinSpeechFrames = 12;
    static constexpr int EndQuietFrames = 60;
    void AddFrame(const qint16* frame);
    QVector<qint16> pending;
    double noiseFloor = 100;
    int speechFrames = 0;
    int quietAfterSpeech = 0;
};
