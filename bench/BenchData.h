#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <random>

// Generated installation data for the benchmarks: a system dictionary of realistic lines, a user
// dictionary, and word banks of many courses over that dictionary.
class BenchData {
public:
    explicit BenchData(int dictionaryWords, int userWords = 2000);

    // Makes this installation folder the program's own.
    void Activate() const;
    QString Path(const QString& relative) const;
    const QStringList& Keys() const { return keys; }
    const QStringList& WrittenForms() const { return written; }

    // Writes a word bank of courses × books × units × words to usrdat/wordbank.cik.
    void WriteWordBank(int courses, int books, int units, int words);
    // The plain bytes (descrambled, still encoded) of a data file of the installation.
    QByteArray ReadPlainBytes(const QString& relative) const;
    // Loads the installation's dictionaries as TheDictionary and gives some words levels.
    void LoadDictionary(int wordsWithStatus) const;

private:
    QString RandomWord(int minLength, int maxLength);
    QString RandomChinese(int minLength, int maxLength);
    QString RandomIpa(int length);

    QTemporaryDir dir;
    std::mt19937 rng{12345};
    QStringList keys;
    QStringList written;
};
