#include "listening/ReadAlongJudge.h"
#include "listening/SpeechAudio.h"
#include "media/Synthesiser.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Outcome = ReadAlongJudge::Outcome;

const QStringList Fruit{QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("orange"),
                        QStringLiteral("pear"), QStringLiteral("grape")};

QStringList OthersThan(const QString& word) {
    QStringList others = Fruit;
    others.removeAll(word);
    return others;
}

// A voice that is not the recordings' own stands in for the child.
QByteArray Said(const QString& text) {
    return Synthesiser::Wave(Synthesiser::Voice::FliteAwb, text);
}

TEST(ReadAlongJudge, AcceptsTheWordAndRejectsAnotherWordOfTheUnitOrSilence) {
    ReadAlongJudge& judge = ReadAlongJudge::Shared();
    ASSERT_TRUE(judge.IsReady()) << judge.Problem().toStdString();
    struct Case {
        const char* said;
        const char* target;
        Outcome outcome;
    };
    const Case cases[] = {
        {"apple", "apple", Outcome::Accepted},
        {"banana", "banana", Outcome::Accepted},
        {"banana", "apple", Outcome::Rejected},
        {"grape", "pear", Outcome::Rejected},
        {"", "apple", Outcome::NotHeard},
    };
    for (const auto& c : cases) {
        const QString target = QString::fromLatin1(c.target);
        const QVector<qint16> samples = *c.said ? SpeechAudio::FromWave(Said(QString::fromLatin1(c.said)))
                                                : QVector<qint16>(SpeechAudio::Rate * 2, 0);
        ASSERT_FALSE(samples.isEmpty()) << c.said;
        const ReadAlongJudge::Verdict verdict = judge.Judge(samples, target, OthersThan(target));
        EXPECT_EQ(verdict.outcome, c.outcome) << c.said << " for " << c.target;
        EXPECT_EQ(verdict.stars > 0, c.outcome == Outcome::Accepted) << c.said;
        EXPECT_LE(verdict.stars, 3);
    }
}

TEST(ReadAlongJudge, MumblingIsNoWord) {
    // A word of no unit, against a unit of one word: only the free phone loop can refuse it.
    const QVector<qint16> samples = SpeechAudio::FromWave(Said(QStringLiteral("thermodynamics")));
    EXPECT_EQ(ReadAlongJudge::Shared().Judge(samples, QStringLiteral("pear"), {}).outcome, Outcome::Rejected);
}

TEST(ReadAlongJudge, TheListenCommandGivesTheSameVerdict) {
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("said.wav"));
    QFile file(wave);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Said(QStringLiteral("orange")));
    file.close();
    const auto listen = [&](const QStringList& words) {
        QProcess tool;
        tool.start(QStringLiteral(PELLIMOR_DATA_TOOL), QStringList{QStringLiteral("listen"), wave} + words);
        tool.waitForFinished(60000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    };
    EXPECT_TRUE(listen(Fruit.mid(2, 1) + OthersThan(QStringLiteral("orange"))).startsWith(QStringLiteral("accepted ")));
    EXPECT_EQ(listen(Fruit), QStringLiteral("rejected")) << "apple, with orange among the others";
}

} // namespace
