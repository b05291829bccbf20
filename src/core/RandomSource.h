#pragma once

#include <QtGlobal>

#include <random>
#include <vector>

// The program's one source of random numbers. Tests fix the seed, which also makes
// "reseed from the clock" keep the sequence, so that draws are repeatable.
class RandomSource {
public:
    static RandomSource& Instance();

    // Uniform in [0, 1).
    double Next();
    // The whole part of Next() × count, for picking one of count entries.
    qint32 Below(qint32 count);
    // Fills a with a random order of 0 .. a.size() − 1: each entry draws a place and takes the
    // next free one from there on. The generator is not reseeded.
    void RandomPermutation(std::vector<qint32>& a);
    void ReseedFromClock();
    void SetFixedSeed(quint32 seed);
    void ClearFixedSeed();

private:
    RandomSource();

    std::mt19937 engine;
    bool fixedSeed = false;
};
