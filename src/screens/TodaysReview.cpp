#include "screens/TodaysReview.h"

#include "model/AnswerHistory.h"
#include "model/CWordBank.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"

#include <QDate>

namespace {

// The fewest words a game is played with.
constexpr int PlayableWords = 4;

} // namespace

TodaysReview TodaysReview::ForLearner() {
    TodaysReview review;
    review.today = ReviewSchedule::Today();
    if (const ClassUser* user = ModuleDB2::CurrUser) {
        AnswerHistory history;
        history.Load(user->userID);
        review.schedule.Build(history);
    }
    return review;
}

QString TodaysReview::NothingDueText() const {
    if (DueToday() > 0)
        return QString();
    const qint64 next = schedule.NextDueAfter(today);
    if (next < 0)
        return QStringLiteral("还没有要复习的单词。做过练习的单词，会在快要忘记的时候回到今日复习。");
    return QStringLiteral("今天没有要复习的单词。下一次复习在 %1（%2 个单词）。")
        .arg(QDate(1970, 1, 1).addDays(next).toString(QStringLiteral("M月d日")))
        .arg(schedule.DuePerDay(next, 1).value(0));
}

bool TodaysReview::Prepare(QString& why) const {
    QStringList words = schedule.DueOn(today, DayPortion);
    if (words.size() < PlayableWords)
        words += schedule.NextDue(today, PlayableWords - static_cast<int>(words.size()));
    CWordBank* bank = ModuleDB2::TheWordBank.get();
    if (!bank || words.size() < PlayableWords || !bank->MakeReviewUnit(words) ||
        ModuleDB2::CurrUnit->WordNum() < PlayableWords) {
        why = QStringLiteral("要复习的单词还不到 %1 个，先多学几个单词吧！").arg(PlayableWords);
        return false;
    }
    return true;
}
