#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class WordRecogniser;

// Decides whether a child said the word: the word must beat the unit's other words and a free
// loop of phones (mumbling, noise), and there must be speech at all.
class ReadAlongJudge {
public:
    enum class Outcome { Accepted, Rejected, NotHeard };
    struct Verdict {
        Outcome outcome = Outcome::NotHeard;
        int stars = 0; // 1 to 3 when accepted
    };

    ReadAlongJudge();
    ~ReadAlongJudge();

    // The recogniser's model loads once per run, on first use (about a second).
    static ReadAlongJudge& Shared();
    // False when the speech model is not installed; Problem() then says what is missing.
    bool IsReady();
    QString Problem();

    // samples: 16 kHz mono speech; target and others as written in the word bank ("get up").
    Verdict Judge(const QVector<qint16>& samples, const QString& target, const QStringList& others);

private:
    WordRecogniser& Recogniser();
    std::unique_ptr<WordRecogniser> recogniser;
};
