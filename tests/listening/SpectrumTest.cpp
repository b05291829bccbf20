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
    std::vector<double> signal(Rate / 2, 0.0);
    for (size_t i = 0; i < signal.size(); i += Rate / 125)
        signal[i] = 1;
    for (const double hz : formants) {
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
        const QVector<double> found = Formants::Medians(Vowel(c.formants), 10, 30, 3);
        ASSERT_EQ(found.size(), 3);
        for (int nth = 1; nth <= 3; ++nth)
            EXPECT_NEAR(found.at(nth - 1), c.formants[static_cast<size_t>(nth - 1)], 120)
                << "formant " << nth << " of " << c.formants[0] << "/" << c.formants[1] << "/" << c.formants[2];
    }
    EXPECT_EQ(Formants::Medians(QVector<qint16>(Rate / 2, 0), 10, 30, 1).at(0), 0) << "silence has none";
}

TEST(SoundBands, ATonesLevelIsInItsOwnBand) {
    const QVector<qint16> hiss = Tone(5000);
    const QVector<qint16> hum = Tone(300);
    EXPECT_GT(SoundBands::Level(hiss, 5, 20, 3500, 8000), SoundBands::Level(hiss, 5, 20, 0, 1000) + 40);
    EXPECT_GT(SoundBands::Level(hum, 5, 20, 0, 1000), SoundBands::Level(hum, 5, 20, 3500, 8000) + 40);
    EXPECT_NEAR(SoundBands::Level(hiss, 5, 20, 0, 8000), SoundBands::Level(hum, 5, 20, 0, 8000), 1) << "as loud";
    EXPECT_LT(SoundBands::Level(QVector<qint16>(Rate / 2, 0), 5, 20, 0, 8000), -20);
}
