/*
 * Holds the fixed row for each of the seven modes and the coin ranks, and answers lookups by mode
 * index or by coin count.
 */
#include "model/GameModes.h"

namespace GameModes {

namespace {

const Mode Modes[Count] = {
    {"单词认认看", Board::Recognise, true, 1}, {"单词选选看", Board::Choose, true, 1},
    {"单词翻翻看", Board::Match, true, 1},     {"单词听听看", Board::Recognise, true, 1},
    {"字母填填看", Board::FillIn, false, 3},   {"单词排排看", Board::Arrange, false, 3},
    {"单词默写", Board::Dictation, false, 3},
};

struct Rank {
    qint32 fromCoins;
    const char* caption;
};

// Highest first: the first row whose floor the coins reach.
const Rank Ranks[] = {
    {5000, "军衔：大将"}, {2000, "军衔：少将"}, {1000, "军衔：上校"}, {500, "军衔：中校"},
    {200, "军衔：少校"},  {100, "军衔：上尉"},  {50, "军衔：中尉"},   {20, "军衔：少尉"},
    {5, "军衔：上士"},
};

} // namespace

bool IsMode(int mode) {
    return mode >= 0 && mode < Count;
}

const Mode& Of(int mode) {
    return Modes[mode];
}

QString Caption(int mode) {
    return IsMode(mode) ? QString::fromUtf8(Modes[mode].caption) : QString();
}

bool IsRecognition(int mode) {
    // A mode outside 0..6 falls back on its number: -1 counts as recognition, 9 as spelling.
    return IsMode(mode) ? Modes[mode].recognition : mode < FirstSpellingMode;
}

QString RankCaption(qint32 coins) {
    // Rows run from the highest floor down, so the first one reached wins: 750 coins pass 5000,
    // 2000 and 1000 and stop at 500.
    for (const Rank& rank : Ranks) {
        if (coins >= rank.fromCoins)
            return QString::fromUtf8(rank.caption);
    }
    return QStringLiteral("军衔：新兵");
}

} // namespace GameModes
