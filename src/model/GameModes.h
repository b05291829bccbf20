#pragma once

#include <QString>

// The seven game modes, in the order of the level sequence: one table for the mode bar, the
// games window, the result window and the scoring of answers.
namespace GameModes {

constexpr int Count = 7;
constexpr qint16 FullScore = 100;
constexpr int FirstSpellingMode = 4;

enum class Board { Recognise, Choose, Match, FillIn, Arrange, Dictation };

struct Mode {
    const char* caption;
    Board board;
    bool recognition; // modes 0-3 move the recognition level, 4-6 the spelling level
    qint16 perfectCoins;
};

bool IsMode(int mode);
// The row of a mode; mode must be 0..6.
const Mode& Of(int mode);
QString Caption(int mode);
// Outside the table, modes below 4 count as recognition, as the score fields do.
bool IsRecognition(int mode);

// The learner's rank ("军衔：…") for a number of coins.
QString RankCaption(qint32 coins);

} // namespace GameModes
