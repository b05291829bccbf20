#include "games/GameScore.h"

#include "model/ClassUnit.h"
#include "model/GameModes.h"
#include "model/ModuleDB2.h"

#include <cmath>

GameScore GameScore::Settle(ClassUnit& unit, qint16 mode) {
    GameScore score;
    const qint32 n = unit.WordNum();
    score.wrong = unit.WrongNum();
    score.untested = unit.UnTestedNum();
    score.correct = n - score.wrong - score.untested;
    // The division first, then the percent: 29 of 50 is 57, never 58.
    const double share = n > 0 ? static_cast<double>(n - score.wrong) / n : 0.0;
    score.ratio = static_cast<qint32>(std::floor(share * 100));
    unit.SetUnitStatus(mode, static_cast<qint16>(score.ratio));
    if (score.ratio == GameModes::FullScore && GameModes::IsMode(mode))
        score.coins = GameModes::Of(mode).perfectCoins;
    score.points = 10 * unit.CorrectNum();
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
