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
    // True once speech was heard and has been followed by enough quiet.
    bool SpeechEnded() const;

    // Whether a whole recording holds any speech.
    static bool HasSpeech(const QVector<qint16>& samples);

private:
    static constexpr int FrameSamples = 160; // 10 ms
    static constexpr int MinSpeechFrames = 12;
    static constexpr int EndQuietFrames = 60;
    void AddFrame(const qint16* frame);
    QVector<qint16> pending;
    double noiseFloor = -1;
    int speechFrames = 0;
    int quietAfterSpeech = 0;
};
