/*
 * Runs the read-along practice over every word of ModuleDB2::CurrUnit, in index order. Each word
 * is moved onto the study panel silently and judged through the panel's own ReadAlongCtl. Results
 * are counted into a Tally, which Summary turns into the text shown at the end. The practice stops
 * early when keepGoing returns false after a pause, or when a turn cannot be tried again.
 */
#include "screens/ReadAlongPractice.h"

#include "core/ModuleAPI.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/ModuleDB2.h"
#include "screens/PellimorCtl.h"
#include "screens/ReadAlongCtl.h"

ReadAlongPractice::Tally ReadAlongPractice::Run(PellimorCtl& panel, const std::function<bool()>& keepGoing) {
    Tally tally;
    // With no current unit the count is 0, so the loop is skipped and the tally ends with zero
    // words.
    const ClassUnit* unit = ModuleDB2::CurrUnit;
    ReadAlongCtl& control = *panel.ReadAlong();
    Platform& platform = ModuleAPI::ThePlatform();
    const qint32 count = unit ? unit->WordNum() : 0;
    for (qint32 i = 0; i < count; ++i) {
        // Silent, because TakeTurn plays the word itself. Afterwards panel.myWord holds that word.
        panel.ChangeWordSilently(static_cast<qint16>(i));
        const CWord* word = panel.myWord;
        if (!word)
            continue;
        const QStringList others = ReadAlongTurn::OthersInUnit(unit, *word);
        // lastTry is false on both turns, so the control never replays the word on its own. The
        // second turn's play does that instead.
        ReadAlongTurn::Result turn = control.TakeTurn(*word, others, true, false);
        if (!turn.Accepted() && turn.CanTryAgain()) {
            platform.Wait(ResultPauseMs);
            if (!keepGoing())
                return tally;
            turn = control.TakeTurn(*word, others, true, false);
        }
        // A turn that cannot be tried again ends the practice unfinished, and that word is not
        // counted.
        if (!turn.CanTryAgain())
            return tally;
        ++tally.words;
        if (turn.Accepted())
            ++tally.stars[static_cast<size_t>(turn.stars)];
        else
            ++tally.notHeard;
        platform.Wait(ResultPauseMs);
        if (!keepGoing())
            return tally;
    }
    tally.ended = true;
    return tally;
}

QString ReadAlongPractice::Summary(const Tally& tally) {
    // Indexed by star count; index 0 is never read, because the loop runs from MaxStars down to 1.
    const char* const names[] = {"", "一颗星", "两颗星", "三颗星"};
    QString text = tally.ended ? QStringLiteral("跟读练习完成了！") : QStringLiteral("跟读练习停止了。");
    text += QStringLiteral("\n\n读了 %1 个单词：").arg(tally.words);
    for (int stars = ReadAlongStars::MaxStars; stars >= 1; --stars)
        text += QStringLiteral("\n%1 %2：%3 个")
                    .arg(ReadAlongCtl::StarText(stars), QString::fromUtf8(names[stars]))
                    .arg(tally.stars[static_cast<size_t>(stars)]);
    text += QStringLiteral("\n再试一次：%1 个").arg(tally.notHeard);
    return text;
}
