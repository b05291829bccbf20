#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class AnswerHistory;

// When each word comes back, from a learner's answers. The memory model is FSRS-4.5 (Ye, 2023),
// with its published default weights: each word has a stability (days until recall falls to 90 %)
// and a difficulty; the first answer of a day is that day's review (right counts as "good",
// wrong as "again"). The defaults were fitted to adults; how much faster or slower this learner
// forgets is learnt from their own answers (one scale on every stability). A word is due when its
// predicted recall falls to 90 %. A third of a day's reviews are the fading words (predicted
// recall below 70 %), the best remembered first; the rest are the words whose review adds the
// most expected recall over the months after it, due or not.
class ReviewSchedule {
public:
    struct Memory {
        double stability = 0;
        double difficulty = 0;
        qint64 lastDay = -1; // -1: never answered
        qint64 dueDay = -1;
    };
    // What the answers taught about the learner: the log of the factor on every stability.
    struct Learner {
        double logScale = 0;
    };

    // The learner's day (StudyDay) of a time in seconds since 1970.
    static qint64 DayOf(qint64 time);
    static qint64 Today();
    // The predicted recall at which a word falls due.
    static constexpr double DesiredRecall = 0.9;
    // One answer on a day; later answers of the same day change nothing.
    static void Review(Memory& memory, Learner& learner, bool right, qint64 day);

    // The model's recall of a word on a day (0 for a word never answered).
    static double PredictedRecall(const Memory& memory, const Learner& learner, qint64 day);
    // The mean recall a review on day adds over the months after it, expected over right and wrong.
    static double ReviewGain(const Memory& memory, const Learner& learner, qint64 day);
    // Indexes of the words to review on day, at most answers of them: a third of them fading
    // words, the best remembered first, then the largest gains.
    static std::vector<size_t> DayReviews(const std::vector<Memory>& memories, const Learner& learner, qint64 day,
                                          int answers);

    // Replays the answers on the days AnswerClock gives them, as of now (seconds since 1970).
    void Build(const AnswerHistory& history, qint64 now);
    // The same for a history that grew since (answers appended): only the new answers are
    // replayed, on their own days when their stamps go on from the last believed one up to now.
    void Extend(const AnswerHistory& history, qint64 now);

    // Words for which known is false (gone from the dictionary) are no longer due, counted or reviewed.
    void KeepOnly(const std::function<bool(const QString&)>& known);
    // Those of the words not yet answered on day.
    QStringList NotAnsweredOn(const QStringList& among, qint64 day) const;
    // The day's review: as many words as are due on day, or at least least words, at most limit of
    // them, chosen as DayReviews chooses.
    QStringList ReviewOn(qint64 day, int least, int limit) const;
    int DueCount(qint64 day) const;
    // The first day after day on which a word falls due; -1 when none will.
    qint64 NextDueAfter(qint64 day) const;
    // How many words fall due on each of the days from..from+days-1 (those already overdue on the first).
    QList<int> DuePerDay(qint64 from, int days) const;

private:
    friend class ReviewSnapshot;
    // Replays the answers from the first not replayed yet, one day each.
    void Replay(const AnswerHistory& history, const std::vector<qint64>& days);

    QStringList keys;
    std::vector<Memory> words;
    Learner learner;
    size_t replayed = 0;
    qint64 lastBelieved = 0;
};
