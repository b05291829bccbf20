/*
 * Checks the spectral measures of the listening code on half-second 16 kHz signals built here.
 * Formants::Medians must recover the resonances of a synthetic vowel. SoundBands::Level must put a
 * tone's energy in its own band. BandExtension must tell narrow audio from wide, and must add a
 * quieter mirror above the narrow band's top.
 */
#include "listening/BandExtension.h"
#include "listening/Formants.h"
#include "listening/SoundBands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int Rate = 16000;

// A voice: pulses 125 times a second through resonators at the given formants (100 Hz wide),
// half a second of it.
QVector<qint16> Vowel(const std::vector<double>& formants) {
    // Pulses fall every Rate/125 = 128 samples, so the 8000 samples hold 63 unit impulses (indices
    // 0 to 7936).
    std::vector<double> signal(Rate / 2, 0.0);
    for (size_t i = 0; i < signal.size(); i += Rate / 125)
        signal[i] = 1;
    // The resonators run in series, each filtering the previous one's output in place, so the
    // spectrum gets a peak at every listed formant.
    for (const double hz : formants) {
        // The pole radius exp(-π·100/16000) ≈ 0.981 gives each resonance its 100 Hz width; b1 and
        // b2 put the two poles at that radius and at angle 2π·hz/Rate.
        const double radius = std::exp(-M_PI * 100 / Rate);
        const double b1 = 2 * radius * std::cos(2 * M_PI * hz / Rate);
        const double b2 = -radius * radius;
        double y1 = 0, y2 = 0;
        for (double& x : signal) {
            const double y = x + b1 * y1 + b2 * y2;
            y2 = y1;
            y1 = y;
            x = y;
        }
    }
    // The cascaded gains are unbounded, so the result is scaled to a peak of 12000 to fit qint16;
    // the impulses keep the peak from being zero.
    double peak = 0;
    for (const double x : signal)
        peak = std::max(peak, std::abs(x));
    QVector<qint16> samples;
    for (const double x : signal)
        samples << static_cast<qint16>(x / peak * 12000);
    return samples;
}

QVector<qint16> Tone(double hz) {
    QVector<qint16> samples;
    for (int i = 0; i < Rate / 2; ++i)
        samples << static_cast<qint16>(8000 * std::sin(2 * M_PI * hz * i / Rate));
    return samples;
}

} // namespace

// The third formant is what tells "r" from "l": found where the vocal tract resonates.
TEST(Formants, FindsTheResonancesOfAVoice) {
    struct Case {
        std::vector<double> formants;
    };
    const Case cases[] = {{{500, 1500, 2500}}, {{400, 1100, 1700}}, {{300, 2200, 2900}}};
    for (const auto& c : cases) {
        // Each of the three medians must lie within 120 Hz of the formant it was built with, in
        // order.
        const QVector<double> found = Formants::Medians(Vowel(c.formants), 10, 30, 3);
        ASSERT_EQ(found.size(), 3);
        for (int nth = 1; nth <= 3; ++nth)
            EXPECT_NEAR(found.at(nth - 1), c.formants[static_cast<size_t>(nth - 1)], 120)
                << "formant " << nth << " of " << c.formants[0] << "/" << c.formants[1] << "/" << c.formants[2];
    }
    // An all-zero input reports 0 for its first formant.
    EXPECT_EQ(Formants::Medians(QVector<qint16>(Rate / 2, 0), 10, 30, 1).at(0), 0) << "silence has none";
}

TEST(SoundBands, ATonesLevelIsInItsOwnBand) {
    const QVector<qint16> hiss = Tone(5000);
    const QVector<qint16> hum = Tone(300);
    // A 5 kHz tone must read more than 40 higher in 3.5–8 kHz than in 0–1 kHz, and a 300 Hz tone
    // the reverse.
    EXPECT_GT(SoundBands::Level(hiss, 5, 20, 3500, 8000), SoundBands::Level(hiss, 5, 20, 0, 1000) + 40);
    EXPECT_GT(SoundBands::Level(hum, 5, 20, 0, 1000), SoundBands::Level(hum, 5, 20, 3500, 8000) + 40);
    // Both tones have amplitude 8000, so over the whole band their levels agree within 1.
    EXPECT_NEAR(SoundBands::Level(hiss, 5, 20, 0, 8000), SoundBands::Level(hum, 5, 20, 0, 8000), 1) << "as loud";
    EXPECT_LT(SoundBands::Level(QVector<qint16>(Rate / 2, 0), 5, 20, 0, 8000), -20);
}

// A telephone's 3 kHz comes back also at 5 kHz, a little quieter; its 500 Hz, the vowels, hardly
// at all; and full-band speech is left as it is.
TEST(BandExtension, MirrorsTheTopOfANarrowBandAboveIt) {
    QVector<qint16> narrow = Tone(500), wide = Tone(500);
    const QVector<qint16> top = Tone(3000), hiss = Tone(6000);
    for (qsizetype i = 0; i < narrow.size(); ++i) {
        // Both signals carry 500 Hz at half amplitude. The narrow one adds 3 kHz and nothing
        // higher; the wide one adds a 6 kHz hiss at one eighth.
        narrow[i] = static_cast<qint16>(narrow.at(i) / 2 + top.at(i) / 2);
        wide[i] = static_cast<qint16>(wide.at(i) / 2 + hiss.at(i) / 8);
    }
    EXPECT_FALSE(BandExtension::IsNarrow(wide, 5, 40));
    ASSERT_TRUE(BandExtension::IsNarrow(narrow, 5, 40));
    const QVector<qint16> widened = BandExtension::Widened(narrow);
    const double at3k = SoundBands::Level(widened, 5, 40, 2900, 3100);
    // The 3 kHz top reappears at 5 kHz, reflected about 4 kHz, about 10 below its own level.
    // Reflecting 500 Hz the same way lands at 7.5 kHz, which must stay more than 40 down.
    EXPECT_NEAR(SoundBands::Level(widened, 5, 40, 4900, 5100), at3k - 10, 2);
    EXPECT_LT(SoundBands::Level(widened, 5, 40, 7400, 7600), at3k - 40);
}
