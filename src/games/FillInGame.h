#pragma once

#include "games/WordGame.h"

#include <QChar>
#include <QString>

#include <array>
#include <vector>

// The rules of fill-in-the-letter (mode 4): which letters of the word are blanks, the four
// letters offered for a blank, and the answers, which always count in mode 4.
class FillInGame : public WordGame {
public:
    static constexpr int ChoiceCount = 4;
    static constexpr int MostBlanks = 3;
    static constexpr qint16 Mode = 4;

    // Draws the next word and blanks one to three of its letters; false when none is left.
    bool DrawWord();
    const QString& Spelling() const { return spelling; }
    // What position p (from 0) shows: its character, or "_" while it is a blank.
    QString Shown(int p) const;
    // The first blank, or -1 when the word is complete; its choices are drawn anew.
    int AskNextBlank();
    int AskedPosition() const { return position; }
    QChar Target() const { return target; }
    const std::array<QChar, ChoiceCount>& Choices() const { return choices; }
    // Letter case counts.
    bool IsRight(QChar letter) const { return letter == target; }
    // Fills the asked blank with its letter.
    void FillAsked();
    void RecordWrongLetter() { Record(-1, Mode); }
    void RecordWordRight() { Record(1, Mode); }

    // Blanks for a spelling: positions but the last, each with an even chance while fewer than
    // three are blank, never an apostrophe or a space; the last only when no other is.
    static std::vector<bool> DrawBlanks(const QString& spelling);
    // Four different letters of the target's case, the target at a random place, no other
    // letter equal to it in either case.
    static std::array<QChar, ChoiceCount> DrawChoices(QChar target);

private:
    QString spelling;
    std::vector<bool> blanks;
    int position = -1;
    QChar target;
    std::array<QChar, ChoiceCount> choices{};
};
