#pragma once

#include <QtGlobal>

#include <random>

// The program's one source of random numbers. Tests fix the seed, which also makes
// "reseed from the clock" keep the sequence, so that draws are repeatable.
class RandomSource {
public:
    static RandomSource& Instance();

    // Uniform in [0, 1).
    double Next();
    // The whole part of Next() × count, for picking one of count entries.
    qint32 Below(qint32 count);
    void ReseedFromClock();
    void SetFixedSeed(quint32 seed);
    void ClearFixedSeed();

private:
    RandomSource();

    std::mt19937 engine;
    bool fixedSeed = false;
};
