#include "listening/ReadAlongJudge.h"

#include "listening/SpeechActivity.h"
#include "listening/WordRecogniser.h"

#include <algorithm>

namespace {

// How far, per frame of speech, the word's fit may fall below the free phone loop's: the loop
// fits any sound best, so a word said clearly comes close to it and mumbling does not. Set on
// words said by synthesisers other than the recordings' voice (bench_listening).
constexpr double AcceptGap = 40;
constexpr double TwoStarGap = 20;
constexpr double ThreeStarGap = 5;
// The word must span most of the speech: the rest would be a mumble passed off as silence.
constexpr double MinCovered = 0.6;
// How far another word of the unit may lead the target, each searched alone, per frame of speech.
constexpr double CloseLead = 0.5;

} // namespace

ReadAlongJudge::ReadAlongJudge() = default;
ReadAlongJudge::~ReadAlongJudge() = default;

ReadAlongJudge& ReadAlongJudge::Shared() {
    static ReadAlongJudge judge;
    return judge;
}

WordRecogniser& ReadAlongJudge::Recogniser() {
    if (!recogniser)
        recogniser = std::make_unique<WordRecogniser>();
    return *recogniser;
}

bool ReadAlongJudge::IsReady() {
    return Recogniser().IsReady();
}

QString ReadAlongJudge::Problem() {
    return Recogniser().Problem();
}

ReadAlongJudge::Verdict ReadAlongJudge::Judge(const QVector<qint16>& samples, const QString& target,
                                              const QStringList& others) {
    Verdict verdict;
    // Scores compare per frame of speech, however long the quiet around it.
    const int frames = SpeechActivity::SpeechFramesOf(samples);
    if (frames == 0 || !IsReady())
        return verdict;
    verdict.outcome = Outcome::Rejected;
    QStringList words{target};
    for (const QString& other : others) {
        if (other.compare(target, Qt::CaseInsensitive) != 0)
            words << other;
    }
    WordRecogniser::Result heard = Recogniser().Choose(samples, words);
    if (heard.choice > 0) {
        // Another word won: still the target when, each searched alone, it came close.
        const WordRecogniser::Result chosen = Recogniser().Choose(samples, {words.at(heard.choice)});
        const WordRecogniser::Result alone = Recogniser().Choose(samples, {target});
        if (alone.choice != 0 || static_cast<double>(chosen.path - alone.path) / frames > CloseLead)
            return verdict;
        heard = alone;
    }
    if (heard.choice != 0)
        return verdict;
    const double gap = static_cast<double>(Recogniser().PhoneLoopScore(samples) - heard.score) / frames;
    const double covered = static_cast<double>(heard.lastFrame - heard.firstFrame + 1) / frames;
    if (gap > AcceptGap || covered < MinCovered)
        return verdict;
    verdict.outcome = Outcome::Accepted;
    verdict.stars = gap <= ThreeStarGap ? 3 : gap <= TwoStarGap ? 2 : 1;
    return verdict;
}
