#pragma once

#include <QTimeZone>

#include <limits>

// The child's day: the machine's local day, beginning at 04:00 (an answer at 00:30 belongs to the
// evening before), in the zone the machine has when the day is asked for. Days count from
// 1970-01-01. One object serves a run of times: the zone's offset is looked up again only when a
// time leaves the span between two of its transitions.
class StudyDay {
public:
    StudyDay();

    qint64 Of(qint64 time);
    // The day of now.
    static qint64 Today();
    // The first second of a day, for a clock of the zone.
    static constexpr qint64 DayBegins = 4 * 3600;

private:
    QTimeZone zone;
    qint64 spanFrom = std::numeric_limits<qint64>::max();
    qint64 spanTo = std::numeric_limits<qint64>::min();
    qint64 offset = 0;
};
