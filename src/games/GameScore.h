#pragma once

#include <QString>

class ClassUnit;

// The result of a finished game, as the result window shows it.
struct GameScore {
    qint32 correct = 0;
    qint32 wrong = 0;
    qint32 untested = 0;
    qint32 ratio = 0; // percent, rounded down
    qint32 coins = 0; // earned by this game
    qint32 points = 0; // ten per finished word, shown only

    // Scores the game just played in a mode, each word once (charged, else finished, else
    // untested) and over the words it asked, not the skipped ones: stores the unit's best score
    // for the mode (and the coins of a perfect game), then puts every word back to untested.
    static GameScore Settle(ClassUnit& unit, qint16 mode, qint32 skipped = 0);

    QString RatioText() const;
    // "恭喜你获得" coins "个金币,积" points "分".
    QString CoinsLine() const;

private:
    void Count(const ClassUnit& unit);
};
