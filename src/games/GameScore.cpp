/*
 * Turns the unit's per-word test state after a game into a GameScore and stores the mode's
 * percentage on the unit.
 */
#include "games/GameScore.h"

#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/GameModes.h"
#include "model/ModuleDB2.h"

#include <cmath>

void GameScore::Count(const ClassUnit& unit) {
    for (qint32 i = 0; i < unit.WordNum(); ++i) {
        CWord* word = nullptr;
        if (!unit.GetWordByID(i, word))
            continue;
        // A word with any error counts as wrong even if it was later finished; a word GetWordByID
        // cannot give is in no count.
        if (word->myTestedError > 0)
            ++wrong;
        else if (word->myTestedStatus > 0)
            ++correct;
        else
            ++untested;
    }
}

GameScore GameScore::Settle(ClassUnit& unit, qint16 mode, qint32 skipped) {
    GameScore score;
    score.Count(unit);
    // Skipped words look finished to the draw.
    score.correct -= skipped;
    score.untested += skipped;
    // Example: 50 words, 5 skipped and 3 wrong give 42 / 45 = 0.933, so 93; with nothing asked the
    // ratio is 0.
    const qint32 asked = unit.WordNum() - skipped;
    // The division first, then the percent: 29 of 50 is 57, never 58.
    const double share = asked > 0 ? static_cast<double>(asked - score.wrong) / asked : 0.0;
    score.ratio = static_cast<qint32>(std::floor(share * 100));
    unit.SetUnitStatus(mode, static_cast<qint16>(score.ratio));
    if (score.ratio == GameModes::FullScore && GameModes::IsMode(mode))
        score.coins = GameModes::Of(mode).perfectCoins;
    // The points and the stored status are taken before InitTestStatus resets the words.
    score.points = 10 * (unit.CorrectNum() - skipped);
    unit.InitTestStatus();
    ModuleDB2::RefreshGameBar();
    return score;
}

QString GameScore::RatioText() const {
    return QString::number(ratio) + QLatin1Char('%');
}

QString GameScore::CoinsLine() const {
    return QStringLiteral("恭喜你获得%1个金币,积%2分").arg(coins).arg(points);
}
