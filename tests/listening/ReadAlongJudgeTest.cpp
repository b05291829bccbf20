/*
 * Tests ReadAlongJudge on synthesized speech. Words said in a voice other than the recordings' own
 * pass through SpeechConditions rooms and noises, and are judged against a target and the rest of
 * its unit. The tests cover acceptance and refusal under each condition, silence, near-sounding
 * rivals, repeatable verdicts, pointing at a mispronounced sound, and the listen command of the
 * data tool run as a separate process. Every judgement goes through Judge(), which fetches the one
 * shared judge. Because the judge is shared, the repeatability test checks that earlier calls
 * leave a verdict unchanged.
 */
#include "SpeechConditions.h"

#include "listening/ReadAlongJudge.h"
#include "listening/SpeechAudio.h"
#include "media/Synthesiser.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Outcome = ReadAlongJudge::Outcome;
using Condition = SpeechConditions::Condition;

// Each list is a unit; a case passes its target and the other words as rivals.
const QStringList Fruit{QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("orange"),
                        QStringLiteral("pear"), QStringLiteral("grape")};
const QStringList Numbers{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                          QStringLiteral("four"), QStringLiteral("five")};
const QStringList Stationery{QStringLiteral("pencil"), QStringLiteral("ruler"), QStringLiteral("eraser"),
                             QStringLiteral("crayon"), QStringLiteral("schoolbag")};
const QStringList Th{QStringLiteral("thirteen"), QStringLiteral("thirty"), QStringLiteral("three"),
                     QStringLiteral("thank you"), QStringLiteral("sister")};

// A unit where some words begin others ("let" and "let's", "car" and "card").
const QStringList Beginnings{QStringLiteral("let"), QStringLiteral("let's"), QStringLiteral("go"),
                             QStringLiteral("card"), QStringLiteral("car")};

// Returns a copy of the unit without the target. removeAll drops every copy of it, and a word not
// in the unit leaves the list whole.
QStringList OthersThan(const QStringList& unit, const QString& word) {
    QStringList others = unit;
    others.removeAll(word);
    return others;
}

// A voice that is not the recordings' own stands in for the child.
QVector<qint16> Said(const QString& text) {
    return SpeechAudio::FromWave(Synthesiser::Wave(Synthesiser::Voice::FliteAwb, text));
}

// The recording of a word as the microphone gives it: the quiet while the child waits, the word,
// and the quiet the recording waits for after it.
QVector<qint16> AfterAPause(const QVector<qint16>& word, double before, double after) {
    // Makes zero samples for the given seconds, rounded; 0.3 s gives qRound(0.3 × Rate) samples.
    const auto quiet = [](double seconds) { return QVector<qint16>(qRound(seconds * SpeechAudio::Rate), 0); };
    return quiet(before) + word + quiet(after);
}

const QStringList Greetings{QStringLiteral("how are you"), QStringLiteral("fine"), QStringLiteral("hello"),
                            QStringLiteral("goodbye")};

// espeak-ng's "fine", which the model heard as "how are you" when the quiet around it was long.
QVector<qint16> Fine() {
    return SpeechAudio::FromWave(Synthesiser::Wave(Synthesiser::Voice::EspeakUs, QStringLiteral("fine")));
}

ReadAlongJudge& Judge() {
    ReadAlongJudge& judge = ReadAlongJudge::Shared();
    // Uses EXPECT rather than ASSERT, so a judge that isn't ready is reported here and is still
    // returned to the caller.
    EXPECT_TRUE(judge.IsReady()) << judge.Problem().toStdString();
    return judge;
}

TEST(ReadAlongJudge, JudgesTheWordInRoomsAndVoicesAChildBrings) {
    // The conditions need sox, so the test stops when it is missing.
    ASSERT_TRUE(SpeechConditions::HaveSox());
    struct Case {
        const char* said;
        const char* target;
        Condition condition;
        Outcome outcome;
        // Cases use the fruit unit unless they name another.
        QStringList unit = Fruit;
    };
    const Case cases[] = {
        {"apple", "apple", Condition::Clean, Outcome::Accepted},
        {"banana", "banana", Condition::WhiteNoise, Outcome::Accepted},
        {"orange", "orange", Condition::Child300, Outcome::Accepted},
        {"banana", "banana", Condition::Soft, Outcome::Accepted},
        {"apple", "apple", Condition::Clipped, Outcome::Accepted},
        {"orange", "orange", Condition::Telephone, Outcome::Accepted},
        {"banana", "apple", Condition::Clean, Outcome::Rejected},
        {"grape", "pear", Condition::PinkNoise, Outcome::Rejected},
        {"orange", "banana", Condition::Child300, Outcome::Rejected},
        {"pear", "grape", Condition::Soft, Outcome::Rejected},
        // Heard only when the recording is played slower: the front end's warp is not enough.
        {"four", "four", Condition::Child500, Outcome::Accepted, Numbers},
        {"five", "four", Condition::Child500, Outcome::Rejected, Numbers},
        {"schoolbag", "schoolbag", Condition::Child300, Outcome::Accepted, Stationery},
        {"ruler", "schoolbag", Condition::Child300, Outcome::Rejected, Stationery},
        // Heard only with the hiss above 4 kHz that a telephone band lacks given back.
        {"three", "three", Condition::Telephone, Outcome::Accepted, Numbers},
        {"four", "four", Condition::Telephone, Outcome::Accepted, Numbers},
        {"three", "four", Condition::Telephone, Outcome::Rejected, Numbers},
        // Heard only when the speech alone is searched again: the first search put the word in the quiet.
        {"pear", "pear", Condition::Telephone, Outcome::Accepted},
        {"grape", "pear", Condition::Telephone, Outcome::Rejected},
        // Heard only with a room's hiss under the exact zeros around the word.
        {"three", "three", Condition::Child300, Outcome::Accepted, Numbers},
        {"three", "three", Condition::Child500, Outcome::Accepted, Numbers},
        {"three", "two", Condition::Child300, Outcome::Rejected, Numbers},
        // Heard only when searched again without the quiet before the speech, over which the
        // target's first sound was laid.
        {"thirteen", "thirteen", Condition::Child300, Outcome::Accepted, Th},
        {"thank you", "thank you", Condition::Child300, Outcome::Accepted, Th},
        {"thirty", "thirteen", Condition::Child300, Outcome::Rejected, Th},
        // A longer word's last sound is not left to the quiet after a word it begins with.
        {"let's", "let", Condition::Clean, Outcome::Rejected, Beginnings},
        {"let's", "let", Condition::Child300, Outcome::Rejected, Beginnings},
        {"let", "let", Condition::Child300, Outcome::Accepted, Beginnings},
        {"car", "car", Condition::Clean, Outcome::Accepted, Beginnings},
    };
    // Background talk of two other words, passed to every condition along with the said word.
    const QVector<qint16> talk = Said(QStringLiteral("window")) + Said(QStringLiteral("seven"));
    for (const auto& c : cases) {
        const QString target = QString::fromLatin1(c.target);
        const QVector<qint16> samples = SpeechConditions::Apply(c.condition, Said(QString::fromLatin1(c.said)), talk);
        ASSERT_FALSE(samples.isEmpty()) << c.said;
        const ReadAlongJudge::Verdict verdict = Judge().Judge(samples, target, OthersThan(c.unit, target));
        const std::string name =
            std::string(c.said) + " for " + c.target + ", " + SpeechConditions::Name(c.condition).toStdString();
        EXPECT_EQ(verdict.outcome, c.outcome) << name;
        // Stars must be positive exactly when the word is accepted, and never more than three.
        EXPECT_EQ(verdict.stars > 0, c.outcome == Outcome::Accepted) << name;
        EXPECT_LE(verdict.stars, 3);
    }
}

TEST(ReadAlongJudge, NothingButRoomOrAMumbleIsNoWord) {
    // One second of zeros under the soft condition is room sound, not dead silence; two seconds of
    // pure zeros is dead silence.
    const QVector<qint16> room = SpeechConditions::Apply(Condition::Soft, QVector<qint16>(SpeechAudio::Rate, 0));
    const ReadAlongJudge::Verdict inRoom = Judge().Judge(room, QStringLiteral("apple"), Fruit.mid(1));
    EXPECT_EQ(inRoom.outcome, Outcome::NotHeard);
    EXPECT_FALSE(inRoom.deadSilent) << "a room that sounds is a working microphone";
    EXPECT_TRUE(Judge().Judge(QVector<qint16>(SpeechAudio::Rate * 2, 0), QStringLiteral("apple"), {}).deadSilent);
    // A word of no unit, against a unit of one word: only the free phone loop can refuse it.
    EXPECT_EQ(Judge().Judge(Said(QStringLiteral("thermodynamics")), QStringLiteral("pear"), {}).outcome,
              Outcome::Rejected);
}

TEST(ReadAlongJudge, NeverPraisesAnotherWordThatSoundsClose) {
    struct Case {
        QVector<qint16> said;
        const char* target;
        QStringList unit;
        const char* why;
    };
    // Half a second of the constant value 2000 under white noise, put in front of the word.
    const QVector<qint16> hiss =
        SpeechConditions::Apply(Condition::WhiteNoise, QVector<qint16>(SpeechAudio::Rate / 2, 2000));
    const Case cases[] = {
        {Said(QStringLiteral("hi")), "bye", {"hi", "bye", "hello"}, "hi is not bye"},
        {Said(QStringLiteral("good morning")), "goodbye", {"good morning", "goodbye", "bye"}, "good morning"},
        {Said(QStringLiteral("good morning")), "bye", {"good morning", "goodbye", "bye"}, "good morning as bye"},
        {Said(QStringLiteral("how old")), "how", {"how", "how old", "who"}, "a phrase's first word"},
        {Said(QStringLiteral("how old")), "how", {"how", "what", "who"}, "a phrase's first word, alone"},
        {hiss + Said(QStringLiteral("dove")), "feather", {"feather", "dove", "bird"}, "noise before dove"},
        {AfterAPause(Fine(), 0.3, 0.6), "how are you", Greetings, "fine after a pause"},
        {Said(QStringLiteral("apple")) + Said(QStringLiteral("pear")) + Said(QStringLiteral("grape")), "pear", Fruit,
         "the word among others"},
    };
    for (const auto& c : cases) {
        const QString target = QString::fromLatin1(c.target);
        // Each case checks only that the target is not accepted, so a rejection and a not-heard
        // verdict both pass.
        EXPECT_NE(Judge().Judge(c.said, target, OthersThan(c.unit, target)).outcome, Outcome::Accepted) << c.why;
    }
}

TEST(ReadAlongJudge, TheSameRecordingGetsTheSameVerdictWhateverCameBefore) {
    const QVector<qint16> clipped = SpeechConditions::Apply(Condition::Clipped, Said(QStringLiteral("grape")));
    const QVector<qint16> noisy = SpeechConditions::Apply(Condition::PinkNoise, Said(QStringLiteral("orange")));
    const QVector<qint16> loud = SpeechConditions::Apply(Condition::Clipped, Said(QStringLiteral("banana")));
    // Judges the same grape target six times in a fixed order. Each verdict is encoded as outcome
    // × 10 + stars, which stays unique because stars never exceed 3.
    const auto verdicts = [&](const QStringList& others) {
        QVector<int> seen;
        for (const auto* samples : {&clipped, &noisy, &loud, &clipped, &clipped, &noisy}) {
            const auto verdict = Judge().Judge(*samples, QStringLiteral("grape"), others);
            seen << static_cast<int>(verdict.outcome) * 10 + verdict.stars;
        }
        return seen;
    };
    const QVector<int> first = verdicts(OthersThan(Fruit, QStringLiteral("grape")));
    // Slots 0, 3 and 4 hold the same clipped recording, and slots 1 and 5 the same noisy one. Each
    // must match its first verdict whatever ran in between.
    EXPECT_EQ(first.at(0), first.at(3));
    EXPECT_EQ(first.at(0), first.at(4));
    EXPECT_EQ(first.at(1), first.at(5));
    QStringList reversed = OthersThan(Fruit, QStringLiteral("grape"));
    std::reverse(reversed.begin(), reversed.end());
    // Reversing the rivals must give the very same six verdicts.
    EXPECT_EQ(verdicts(reversed), first) << "the rivals' order";
    // A child who waits longer before the word, or a recording that waits longer after it.
    const QVector<qint16> fine = Fine();
    const auto verdict = [](const QVector<qint16>& samples) {
        const auto v = Judge().Judge(samples, QStringLiteral("fine"), OthersThan(Greetings, QStringLiteral("fine")));
        return static_cast<int>(v.outcome) * 10 + v.stars;
    };
    // The same word with 0.1 s of quiet on each side must be accepted. With 1.5 s before or 0.8 s
    // after, the outcome and star count must stay the same.
    const int soon = verdict(AfterAPause(fine, 0.1, 0.1));
    EXPECT_EQ(soon / 10, static_cast<int>(Outcome::Accepted));
    EXPECT_EQ(verdict(AfterAPause(fine, 1.5, 0.1)), soon) << "a longer pause before";
    EXPECT_EQ(verdict(AfterAPause(fine, 0.1, 0.8)), soon) << "a longer quiet after";
}

// A sound said wrong on purpose is the one pointed out, and costs the third star; a word said
// right points at none.
TEST(ReadAlongJudge, PointsAtTheSoundSaidWrongAndAtNoneSaidRight) {
    struct Case {
        const char* word;
        const char* phonemes; // espeak-ng's notation
        const char* pointed;  // the letters, "" for none
    };
    // The first eight rows say each word with one sound changed and name the letters expected to
    // be pointed at. The other rows say the word right and expect no letters.
    const Case cases[] = {
        {"river", "r'Iw3", "v"}, {"very", "w'Eri", "v"}, {"three", "sr'i:", "th"}, {"mother", "m'Vz3", "th"},
        {"leg", "r'Eg", "l"},    {"bed", "b'E", "d"},    {"bus", "b'V", "s"},       {"ten", "t'E", "n"},
        {"river", "r'Iv3", ""},  {"very", "v'Eri", ""},  {"three", "Tr'i:", ""},    {"mother", "m'VD3", ""},
        {"leg", "l'Eg", ""},     {"bed", "b'Ed", ""},    {"bus", "b'Vs", ""},       {"ten", "t'En", ""},
        {"thank", "T'aNk", ""},  {"cat", "k'at", ""},   {"sixth", "s'IksT", ""},  {"eleven", "I#l'Ev@n", ""},
    };
    for (const auto& c : cases) {
        const QString word = QString::fromLatin1(c.word);
        const auto verdict =
            Judge().Judge(SpeechConditions::SaidAsPhonemes(QString::fromLatin1(c.phonemes)), word, {});
        EXPECT_EQ(verdict.WeakLetters(word), QString::fromLatin1(c.pointed)) << c.word << " said " << c.phonemes;
        if (verdict.weakCount > 0) {
            EXPECT_LT(verdict.stars, 3) << c.word << ": a sound to fix, yet three stars";
        }
    }
}

// The listen command: exit code and the verdict lines, one per recording.
class ListenCommand : public ::testing::Test {
protected:
    // Writes the samples as a wave file in the temporary directory and returns its path; the file
    // is closed when QFile goes out of scope.
    QString Write(const QString& name, const QVector<qint16>& samples) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SpeechConditions::WaveOf(samples));
        return path;
    }
    QPair<int, QStringList> Run(const QStringList& args) {
        QProcess tool;
        // The listen subcommand comes first, then the case's arguments.
        tool.start(QStringLiteral(PELLIMOR_DATA_TOOL), QStringList{QStringLiteral("listen")} + args);
        // Waits up to two minutes (120000 ms).
        tool.waitForFinished(120000);
        const QString out = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        // The trimmed output is split into lines. Empty output becomes an empty list, because
        // splitting an empty string would give one empty line.
        return {tool.exitCode(), out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'))};
    }
    QTemporaryDir dir;
};

TEST_F(ListenCommand, JudgesEachRecordingOrSaysWhyItCannot) {
    const QString orange = Write(QStringLiteral("orange.wav"), Said(QStringLiteral("orange")));
    const QString apple = Write(QStringLiteral("apple.wav"), Said(QStringLiteral("apple")));
    const QString room = Write(QStringLiteral("room.wav"),
                               SpeechConditions::Apply(Condition::Soft, QVector<qint16>(SpeechAudio::Rate, 0)));
    const QString blip = Write(QStringLiteral("blip.wav"), QVector<qint16>(SpeechAudio::Rate / 20, 500));
    const QString others = QStringLiteral("--others");
    struct Case {
        QStringList args;
        int exitCode;
        QStringList lines; // checked by their start
    };
    // A file followed by three words judges the first word against the others: orange for orange
    // is accepted, and orange for apple is rejected. With --word and --others, several files give
    // one line each, in order. An empty word, a word in Chinese characters, a numeric word, a
    // twentieth of a second of constant samples, a missing file, and no file at all each fail with
    // no output.
    const Case cases[] = {
        {{orange, "orange", "apple", "banana"}, 0, {"accepted "}},
        {{orange, "apple", "orange", "banana"}, 0, {"rejected"}},
        {{orange, apple, room, "--word", "apple", others, "orange"}, 0, {"rejected", "accepted ", "not heard"}},
        {{apple, orange, apple, "--word", "apple", others, "orange"}, 0, {"accepted ", "rejected", "accepted "}},
        {{orange, "--word", ""}, 1, {}},
        {{orange, "--word", "苹果"}, 1, {}},
        {{orange, "--word", "123"}, 1, {}},
        {{blip, "--word", "apple"}, 1, {}},
        {{dir.filePath("missing.wav"), "--word", "apple"}, 1, {}},
        {{"--word", "apple"}, 1, {}},
    };
    for (const auto& c : cases) {
        const auto [code, lines] = Run(c.args);
        const std::string name = c.args.join(' ').toStdString();
        // Only zero against non-zero is compared, not the exact failing code.
        EXPECT_EQ(code == 0, c.exitCode == 0) << name;
        ASSERT_EQ(lines.size(), c.lines.size()) << name << ": " << lines.join('|').toStdString();
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines.at(i).startsWith(c.lines.at(i))) << name << ": " << lines.at(i).toStdString();
    }
}

} // namespace
