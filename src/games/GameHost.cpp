/*
 * Free functions for leaving a game early and for choosing the mode after a game; only
 * TakeLeavingCoin changes state, the learner's coins.
 */
#include "games/GameHost.h"

#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/GameModes.h"

namespace GameHost {

bool AsksBeforeLeaving(const ClassUnit& unit) {
    const qint32 pending = unit.UnTestedNum();
    // Zero pending means every word is done; all pending means none was finished yet.
    return pending > 0 && pending < unit.WordNum();
}

QString LeavingQuestion(const ClassUnit& unit) {
    return QStringLiteral("游戏还有%1个单词没有完成，提前结束要扣一个金币喔！你确定现在要结束吗?").arg(unit.UnTestedNum());
}

void TakeLeavingCoin(ClassUser& learner) {
    if (learner.myCoin > 1)
        --learner.myCoin;
}

int NextLevel(int mode, const ClassUnit& unit, bool won) {
    if (mode < GameModes::Count - 1)
        return mode + 1;
    const qint16 first = unit.IsAllCompleted();
    return first == GameModes::FullScore && won ? CloseWindow : first;
}

} // namespace GameHost
