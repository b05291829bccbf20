/*
 * Implements the program-wide random source as one lazily built Mersenne Twister. Next maps the
 * engine onto [0, 1), Below scales that to an index, and RandomPermutation builds an order from
 * repeated Below draws. The engine is seeded from the high-resolution clock plus a reseed counter.
 * While a fixed seed is set, ReseedFromClock does nothing until ClearFixedSeed.
 */
#include "core/RandomSource.h"

#include <chrono>
#include <cmath>

RandomSource& RandomSource::Instance() {
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() {
    ReseedFromClock();
}

double RandomSource::Next() {
    // generate_canonical may round up to 1.0 on some standard libraries.
    const double r = std::generate_canonical<double, 53>(engine);
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);
}

qint32 RandomSource::Below(qint32 count) {
    // A zero or negative count gives 0.
    if (count <= 0)
        return 0;
    const auto r = static_cast<qint32>(Next() * count);
    // The clamp keeps the result below count even if the product rounds up to count.
    return r < count ? r : count - 1;
}

void RandomSource::RandomPermutation(std::vector<qint32>& a) {
    const auto count = static_cast<qint32>(a.size());
    std::vector<bool> taken(a.size(), false);
    for (qint32 i = 0; i < count; ++i) {
        qint32 j = Below(count);
        // The probe wraps around to the start. Before draw i only i places are taken, so a free
        // place always exists and each index appears exactly once.
        while (taken[j])
            j = (j + 1) % count;
        taken[j] = true;
        a[i] = j;
    }
}

void RandomSource::ReseedFromClock() {
    if (fixedSeed)
        return;
    // A counter beside the clock keeps two reseeds within one clock tick apart.
    static quint64 reseeds = 0;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<quint32>(ticks), static_cast<quint32>(ticks >> 32),
                      static_cast<quint32>(++reseeds)};
    engine.seed(seq);
}

void RandomSource::SetFixedSeed(quint32 seed) {
    fixedSeed = true;
    engine.seed(seed);
}

void RandomSource::ClearFixedSeed() {
    fixedSeed = false;
    ReseedFromClock();
}
