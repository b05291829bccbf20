#include "listening/BandExtension.h"

#include "listening/Biquad.h"
#include "listening/SoundBands.h"

#include <algorithm>
#include <cmath>

namespace {

// Full-band speech keeps its top band within about 25 dB of the rest; in an 8 kHz recording
// brought to 16 kHz it falls about 50 dB below, all that the resampling leaks.
constexpr double NarrowBelow = 40;
constexpr double Edge = 4000;
constexpr double MirroredFrom = 2000;
// How much quieter the mirrored band is than the band it comes from.
constexpr double MirrorGain = 0.3;

} // namespace

bool BandExtension::IsNarrow(const QVector<qint16>& samples, int firstFrame, int lastFrame) {
    const double below = SoundBands::Level(samples, firstFrame, lastFrame, 100, Edge);
    const double above = SoundBands::Level(samples, firstFrame, lastFrame, Edge + 300, 8000);
    return below - above > NarrowBelow;
}

QVector<qint16> BandExtension::Widened(const QVector<qint16>& samples) {
    Biquad first = Biquad::HighPass(MirroredFrom), second = Biquad::HighPass(MirroredFrom);
    QVector<qint16> widened(samples.size());
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const double high = second(first(samples.at(i)));
        // Every other sample's sign turned: each frequency f comes out at 8 kHz − f.
        const double mirrored = (i % 2 ? -high : high) * MirrorGain;
        widened[i] = static_cast<qint16>(std::clamp(std::lround(samples.at(i) + mirrored), -32768L, 32767L));
    }
    return widened;
}
