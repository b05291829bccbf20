#include "ClassUser.h"

#include <algorithm>
#include <limits>

namespace {

qint32 SaturatedAdd(qint32 value, qint64 delta) {
    const qint64 sum = static_cast<qint64>(value) + delta;
    return static_cast<qint32>(std::clamp<qint64>(sum, std::numeric_limits<qint32>::min(),
                                                   std::numeric_limits<qint32>::max()));
}

} // namespace

void ClassUser::AddScore(qint64 points) {
    myScore = SaturatedAdd(myScore, points);
}

void ClassUser::AddCoins(qint64 coins) {
    myCoin = SaturatedAdd(myCoin, coins);
}
