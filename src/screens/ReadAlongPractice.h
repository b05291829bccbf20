#pragma once

#include "model/ReadAlongStars.h"

#include <QString>

#include <array>
#include <functional>

class PellimorCtl;

// 跟读练习: every word of the current unit in turn on the study panel, through its 跟读 control;
// a word not heard the first time is played again and gets a second try.
class ReadAlongPractice {
public:
    // The pause that lets the child see a result before the next word.
    static constexpr int ResultPauseMs = 1200;

    struct Tally {
        std::array<int, ReadAlongStars::MaxStars + 1> stars{}; // words by stars, index 0 unused
        int notHeard = 0;
        int words = 0;      // words practised
        bool ended = false; // every word of the unit had its turn
    };

    // keepGoing is asked after every pause; false stops the practice.
    static Tally Run(PellimorCtl& panel, const std::function<bool()>& keepGoing);
    // What the learner is shown at the end.
    static QString Summary(const Tally& tally);
};
