#pragma once

#include <QVector>

// A telephone or a headset sends nothing above 4 kHz, where the hiss of "s", "sh" and "f" lies,
// and the recogniser learnt from full-band speech. Mirroring the recording's 2–4 kHz into the
// empty 4–6 kHz gives those sounds back some of their hiss and vowels hardly any.
class BandExtension {
public:
    // Whether the 10 ms frames first..last of 16 kHz speech hold next to nothing above 4 kHz.
    static bool IsNarrow(const QVector<qint16>& samples, int firstFrame, int lastFrame);
    // The speech with its 2–4 kHz mirrored above 4 kHz, a little quieter.
    static QVector<qint16> Widened(const QVector<qint16>& samples);
};
