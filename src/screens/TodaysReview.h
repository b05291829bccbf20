#pragma once

#include "model/ReviewSchedule.h"

#include <QDateTime>
#include <QString>

// The signed-in learner's review of the day: how many words are due, what comes next when none
// is, and the unit that plays them, at most a day's portion. Worked out once per change of the
// learner's history (or of the day, or of the dictionary's size): the main menu asks at every layout.
class TodaysReview {
public:
    static constexpr int DayPortion = 20;

    static const TodaysReview& ForLearner();

    int DueToday() const { return schedule.DueCount(today); }
    // What the tile says instead of opening, when nothing is due today; "" when words are due.
    QString NothingDueText() const;
    // Makes the review unit the current one: the day's review, topped up with the words that
    // gain most when fewer than a game needs; false with why when it cannot be made.
    bool Prepare(QString& why) const;
    // Those of the words not answered today.
    QStringList NotAnsweredToday(const QStringList& words) const { return schedule.NotAnsweredOn(words, today); }

private:
    // What the review was worked out from.
    struct Source {
        qint16 userID = -1;
        QString historyPath;
        qint64 historySize = -1;
        QDateTime historyChanged;
        qint64 today = 0;
        qint32 dictionaryWords = -1;
        bool operator==(const Source& other) const;
        // The same learner, day and dictionary, and a history that can only have grown.
        bool Grew(const Source& before) const;
    };
    static Source SourceNow();
    // Works the review out from the whole history, or only from the answers appended since it
    // was last worked out.
    void Build(const Source& source);
    void Extend(const Source& source);
    void KeepWhatTheDictionaryHas();

    ReviewSchedule schedule;
    qint64 today = 0;
    Source builtFrom;
};
