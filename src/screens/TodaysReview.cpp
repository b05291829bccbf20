/*
 * Keeps one cached review for the signed-in learner and refreshes it only when needed. ForLearner
 * takes a Source snapshot: the user, the history file's size and time, the study day and the
 * dictionary's word count. It compares that snapshot with the one the review was built from. A
 * grown history for the same user, day and dictionary is extended, any other difference rebuilds
 * from the whole history, and an equal snapshot reuses the cache. Both paths then drop the words
 * the dictionary cannot find.
 */
#include "screens/TodaysReview.h"

#include "model/AnswerHistory.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "model/ReviewSnapshot.h"
#include "model/StudyDay.h"

#include "core/DataPaths.h"

#include <QDate>
#include <QFileInfo>

namespace {

// The fewest words a game is played with.
constexpr int PlayableWords = 4;

} // namespace

bool TodaysReview::Source::operator==(const Source& other) const {
    return userID == other.userID && historyPath == other.historyPath && historySize == other.historySize && historyChanged == other.historyChanged &&
           today == other.today && dictionaryWords == other.dictionaryWords;
}

// before.historySize > 0 rules out a history that was missing (-1) or empty when last built; e.g.
// 0 to 120 bytes rebuilds, while 120 to 180 extends.
bool TodaysReview::Source::Grew(const Source& before) const {
    return userID == before.userID && historyPath == before.historyPath && historySize > before.historySize &&
           before.historySize > 0 && today == before.today && dictionaryWords == before.dictionaryWords;
}

TodaysReview::Source TodaysReview::SourceNow() {
    Source source;
    source.today = StudyDay::Today();
    if (const ClassUser* user = ModuleDB2::CurrUser) {
        source.userID = user->userID;
        source.historyPath = DataPaths::ForReading(AnswerHistory::FilePath(user->userID));
        const QFileInfo file(source.historyPath);
        // -1 marks a missing file, so its later appearance changes the Source and forces a
        // rebuild.
        source.historySize = file.exists() ? file.size() : -1;
        source.historyChanged = file.exists() ? file.lastModified() : QDateTime();
    }
    if (const ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get())
        source.dictionaryWords = dictionary->WordCount();
    return source;
}

const TodaysReview& TodaysReview::ForLearner() {
    // The first call compares against a default-constructed Source, and later calls against the
    // last snapshot acted on.
    static TodaysReview review;
    const Source now = SourceNow();
    if (now.Grew(review.builtFrom))
        review.Extend(now);
    else if (!(now == review.builtFrom))
        review.Build(now);
    return review;
}

void TodaysReview::Extend(const Source& source) {
    builtFrom = source;
    AnswerHistory history;
    history.Load(source.userID);
    schedule.Extend(history, QDateTime::currentSecsSinceEpoch());
    KeepWhatTheDictionaryHas();
}

void TodaysReview::Build(const Source& source) {
    builtFrom = source;
    today = source.today;
    // The schedule is cleared before the user check, so with no signed-in learner (userID -1) the
    // review stays empty.
    schedule = ReviewSchedule();
    if (source.userID < 0)
        return;
    AnswerHistory history;
    history.Load(source.userID);
    ReviewSnapshot::Build(schedule, history, QDateTime::currentSecsSinceEpoch(), ReviewSnapshot::PathOf(source.userID));
    KeepWhatTheDictionaryHas();
}

void TodaysReview::KeepWhatTheDictionaryHas() {
    if (const ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get())
        schedule.KeepOnly([dictionary](const QString& key) { return dictionary->FindWord(key) != nullptr; });
}

QString TodaysReview::NothingDueText() const {
    if (DueToday() > 0)
        return QString();
    // next is treated as a day count from 1970-01-01, as the QDate arithmetic below shows; a
    // negative value means nothing is scheduled at all.
    const qint64 next = schedule.NextDueAfter(today);
    if (next < 0)
        return QStringLiteral("还没有要复习的单词。做过练习的单词，会在快要忘记的时候回到今日复习。");
    const QDate date = QDate(1970, 1, 1).addDays(next);
    const QDate now = QDate(1970, 1, 1).addDays(today);
    // The year is shown only when the next review falls in another year; value(0) gives 0 if
    // DuePerDay returns no entry.
    return QStringLiteral("今天没有要复习的单词。下一次复习在 %1（%2 个单词）。")
        .arg(date.toString(date.year() == now.year() ? QStringLiteral("M月d日") : QStringLiteral("yyyy年M月d日")))
        .arg(schedule.DuePerDay(next, 1).value(0));
}

bool TodaysReview::Prepare(QString& why) const {
    const QStringList words = schedule.ReviewOn(today, PlayableWords, DayPortion);
    CWordBank* bank = ModuleDB2::TheWordBank.get();
    // The checks short-circuit in order: MakeReviewUnit runs only with a bank and enough words,
    // and CurrUnit is read only after it succeeds. Every failure gives the same message.
    if (!bank || words.size() < PlayableWords || !bank->MakeReviewUnit(words) ||
        ModuleDB2::CurrUnit->WordNum() < PlayableWords) {
        why = QStringLiteral("要复习的单词还不到 %1 个，先多学几个单词吧！").arg(PlayableWords);
        return false;
    }
    return true;
}
