#pragma once

#include <QVector>

#include <algorithm>

// Finds speech in 16 kHz mono audio by its loudness against the room's own level, and tells when
// a speaker who started has stopped.
class SpeechActivity {
public:
    static constexpr int SampleRate = 16000;
    static constexpr int FrameSamples = 160; // 10 ms

    // What a whole recording holds.
    struct Heard {
        QVector<bool> speech;    // per 10 ms frame
        QVector<bool> loud;      // per frame: within 10 dB of the loudest (the word, not talk behind it)
        int speechFrames = 0;    // none when too few to be a word
        int firstFrame = -1;     // the first and last frame of speech
        int lastFrame = -1;
        int firstVoiced = -1;    // the first frame of speech with a voice's pitch in it
        double roomLevel = 0;    // RMS amplitude of the quiet between words
        double loudestLevel = 0; // RMS amplitude of the loudest frame
        double clippedShare = 0; // of the speech frames, those with a sample at full scale
        // Every sample zero: the microphone gives nothing at all (muted or switched off).
        bool deadSilent = false;
        bool MostlyClipped() const { return speechFrames > 0 && clippedShare > 0.5; }
        // The frames first..last alone, counted from first.
        Heard Between(int first, int last) const;
        // Stretches of loud frames parted by a pause: words said one after another.
        int LoudStretches() const;
        // Where the speech begins: its first voiced frame when the voice comes later.
        int SpeechStart() const { return std::max(firstFrame, firstVoiced); }
        int FirstLoud() const { return static_cast<int>(loud.indexOf(true)); }
        int LastLoud() const { return static_cast<int>(loud.lastIndexOf(true)); }
    };

    // Feeds the next samples of a running recording.
    void Add(const QVector<qint16>& samples);
    bool HeardSpeech() const { return speechFrames >= MinSpeechFrames; }
    // The 10 ms frames heard as speech so far.
    int SpeechFrames() const { return speechFrames; }
    // True once speech was heard and has been followed by enough quiet.
    bool SpeechEnded() const;

    // The speech of a whole recording, measured against the quietest tenth of it.
    static Heard Measure(const QVector<qint16>& samples);
    // The 10 ms frames of a whole recording that hold speech; none when too few to be a word.
    static int SpeechFramesOf(const QVector<qint16>& samples);

private:
    // A short word said fast ("in", "book") stands 12 dB over a noisy room for about 100 ms.
    static constexpr int MinSpeechFrames = 8;
    static constexpr int EndQuietFrames = 60;
    void AddFrame(const qint16* frame);
    QVector<qint16> pending;
    double noiseFloor = 100;
    int speechFrames = 0;
    int quietAfterSpeech = 0;
};
