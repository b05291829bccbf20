/*
 * Turns seconds since 1970 into day numbers that change at DayBegins local time. The zone offset
 * is cached together with the span between its surrounding transitions, and the initial empty span
 * forces a lookup on the first call.
 */
#include "model/StudyDay.h"

#include <QDateTime>

StudyDay::StudyDay() : zone(QTimeZone::systemTimeZone()) {}

qint64 StudyDay::Of(qint64 time) {
    if (time < spanFrom || time >= spanTo) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
        offset = zone.offsetFromUtc(at);
        const QTimeZone::OffsetData before = zone.previousTransition(at.addSecs(1));
        const QTimeZone::OffsetData after = zone.nextTransition(at);
        spanFrom = before.atUtc.isValid() ? before.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        spanTo = after.atUtc.isValid() ? after.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    }
    const qint64 local = time + offset - DayBegins;
    // Floor division for times before the epoch: local −1 gives day −1, not 0.
    return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

qint64 StudyDay::Today() {
    return StudyDay().Of(QDateTime::currentSecsSinceEpoch());
}
