/*
 * Runs the listen command. Parse splits the arguments after "listen" into wave files, a target
 * word and the unit's other words, and it must succeed before Run is called. Run reads and checks
 * every wave file first, then makes sure the shared recogniser is ready and can spell the word.
 * Only after that does it print one verdict line per recording, in argument order. Any failure
 * before judging exits with 1 and prints no verdicts.
 */
#include "ListenCommand.h"

#include "core/ModuleCrpt.h"
#include "listening/ReadAlongJudge.h"
#include "listening/SpeechAudio.h"

#include <QRegularExpression>

#include <cstdio>

namespace {

// A word needs about a fifth of a second.
constexpr int ShortestWordSamples = SpeechAudio::Rate / 5;

QString OutcomeText(const ReadAlongJudge::Verdict& verdict) {
    // NotHeard, and any outcome not listed here, falls through to "not heard".
    switch (verdict.outcome) {
    case ReadAlongJudge::Outcome::Accepted:
        return QStringLiteral("accepted %1").arg(verdict.stars);
    case ReadAlongJudge::Outcome::Rejected:
        return QStringLiteral("rejected");
    case ReadAlongJudge::Outcome::NotHeard:
        break;
    }
    return QStringLiteral("not heard");
}

// "accepted 2 weak th": the outcome, then the letters of the sound to work on, if any.
QString VerdictLine(const ReadAlongJudge::Verdict& verdict, const QString& word) {
    const QString weak = verdict.WeakLetters(word);
    // " weak" and the letters are added only when WeakLetters returns something.
    return weak.isEmpty() ? OutcomeText(verdict) : OutcomeText(verdict) + QStringLiteral(" weak ") + weak;
}

} // namespace

bool ListenCommand::Fail(const QString& why) {
    error = why;
    return false;
}

bool ListenCommand::Parse(const QStringList& args) {
    // Without --word the first argument is the only wave. So "a.wav cat dog hen" gives waves
    // [a.wav], word cat, others [dog, hen].
    const qsizetype wordAt = args.indexOf(QStringLiteral("--word"));
    if (wordAt < 0) {
        if (args.size() < 2)
            return Fail(QStringLiteral("listen needs a wave file and a word"));
        waves = args.mid(0, 1);
        word = args.at(1);
        others = args.mid(2);
    } else {
        waves = args.mid(0, wordAt);
        // If --word is the last argument, value() gives an empty word, which CheckWord then
        // rejects.
        word = args.value(wordAt + 1);
        const qsizetype othersAt = args.indexOf(QStringLiteral("--others"));
        // After the word only --others may come next. "a.wav b.wav --word cat --others dog" is
        // accepted, while "--word cat dog" fails.
        if (wordAt + 2 < args.size() && othersAt != wordAt + 2)
            return Fail(QStringLiteral("listen: only --others may follow the word"));
        others = othersAt < 0 ? QStringList() : args.mid(othersAt + 1);
    }
    // "--word cat" with nothing before it leaves no wave file.
    if (waves.isEmpty())
        return Fail(QStringLiteral("listen needs at least one wave file"));
    return CheckWord();
}

bool ListenCommand::CheckWord() {
    // The word needs at least one ASCII letter. "  " fails as empty, and a word with no Latin
    // letter fails the second test.
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    if (word.trimmed().isEmpty())
        return Fail(QStringLiteral("listen: the word is empty"));
    if (!word.contains(letter))
        return Fail(QStringLiteral("listen: \"%1\" has no English letters").arg(word));
    return true;
}

int ListenCommand::Run() {
    QVector<QVector<qint16>> recordings;
    for (const QString& path : waves) {
        QByteArray wave;
        // Every file is read and checked before the recogniser is touched, so one bad file means
        // no verdicts at all.
        if (!ModuleCrpt::ReadFileBytes(path, wave)) {
            std::fprintf(stderr, "pellimor-data: cannot read %s\n", qPrintable(path));
            return 1;
        }
        recordings << SpeechAudio::FromWave(wave);
        if (recordings.last().isEmpty()) {
            std::fprintf(stderr, "pellimor-data: %s is no wave file\n", qPrintable(path));
            return 1;
        }
        // Recordings with fewer than Rate / 5 samples are rejected before judging.
        if (recordings.last().size() < ShortestWordSamples) {
            std::fprintf(stderr, "pellimor-data: %s is too short to hold a word\n", qPrintable(path));
            return 1;
        }
    }
    ReadAlongJudge& judge = ReadAlongJudge::Shared();
    if (!judge.IsReady()) {
        std::fprintf(stderr, "pellimor-data: %s\n", qPrintable(judge.Problem()));
        return 1;
    }
    if (!judge.CanSpell(word)) {
        std::fprintf(stderr, "pellimor-data: the recogniser cannot spell \"%s\"\n", qPrintable(word));
        return 1;
    }
    for (const QVector<qint16>& samples : recordings)
        std::printf("%s\n", qPrintable(VerdictLine(judge.Judge(samples, word, others), word)));
    return 0;
}
