/*
 * Builds a throwaway installation in a temporary folder for the benchmarks, with every random
 * value drawn from one generator with a fixed seed, so each run writes the same data. The
 * constructor creates the data folders, points the program's global data paths at them through
 * Activate, then writes a system dictionary of distinct generated words and a user dictionary.
 * keys and written grow together, so index i names the same word in both; WriteWordBank draws
 * words through that shared index and LoadDictionary gives status to the first keys. Activate
 * rewrites global paths, so whichever instance last called it is the one the program reads.
 */
#include "BenchData.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/ClassDBdictionary.h"

#include <QDir>
#include <QSet>

BenchData::BenchData(int dictionaryWords, int userWords) {
    // The three folders exist before anything is written into them.
    for (const char* folder : {"dat", "usrdat", "tmp"})
        QDir().mkpath(Path(QString::fromLatin1(folder)));
    Activate();
    // A word whose key is already taken is dropped and another is drawn, so the loop ends with
    // exactly dictionaryWords distinct keys; zero or less leaves only the five header lines.
    QSet<QString> seen;
    QStringList lines{QStringLiteral("@ KALMIR DIC100"), QStringLiteral("@ 12.0"),
                      QStringLiteral("@ 0"), QStringLiteral("@ 0"), QStringLiteral("@ 0")};
    while (keys.size() < dictionaryWords) {
        const QString word = RandomWord(3, 12);
        const QString key = ModulePubFunc::WordKey(word);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        keys << key;
        written << word;
        // Each line reads "word # key # Chinese text # / IPA /", with as many IPA symbols as the
        // word has letters.
        lines << word + QStringLiteral(" # ") + key + QStringLiteral(" # ") + RandomChinese(2, 14) +
                     QStringLiteral(" # / ") + RandomIpa(static_cast<int>(word.size())) +
                     QStringLiteral(" /");
    }
    ModuleCrpt::WriteDataText(Path(QStringLiteral("dat/stddic.dic")), lines.join(QLatin1Char('\n')));
    QStringList user;
    // User words are neither checked for duplicates nor added to keys.
    for (int i = 0; i < userWords; ++i)
        user << RandomWord(4, 10) + QStringLiteral(" # ") + RandomChinese(2, 8);
    ModuleCrpt::WriteDataText(Path(QStringLiteral("dat/usrdic.dic")), user.join(QLatin1Char('\n')));
}

void BenchData::Activate() const {
    // Both global paths are reset on every call, so a benchmark must activate its own instance
    // after another instance has been built or activated.
    DataPaths::AppPath = dir.path();
    DataPaths::InitDataPaths();
}

QString BenchData::Path(const QString& relative) const {
    return dir.path() + QLatin1Char('/') + relative;
}

QString BenchData::RandomWord(int minLength, int maxLength) {
    // Both bounds are inclusive: (3, 12) yields words of 3 to 12 lowercase letters.
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<int> letter('a', 'z');
    QString word;
    const int n = length(rng);
    for (int i = 0; i < n; ++i)
        word += QChar(letter(rng));
    return word;
}

QString BenchData::RandomChinese(int minLength, int maxLength) {
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<int> glyph(0x4E00, 0x9FA5);
    QString text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i)
        text += (i > 0 && i % 4 == 0) ? QChar(QLatin1Char(';')) : QChar(glyph(rng));
    return text;
}

QString BenchData::RandomIpa(int length) {
    static const QString symbols = QString::fromUtf8("æɑɒɔəɜɪʊʌʃʒθðŋɡːabdefhijklmnprstuvwz");
    std::uniform_int_distribution<int> pick(0, static_cast<int>(symbols.size()) - 1);
    // Starts with U+02C8, the IPA primary stress mark, so the result has length + 1 characters.
    QString ipa = QString(QChar(0x02C8));
    for (int i = 0; i < length; ++i)
        ipa += symbols.at(pick(rng));
    return ipa;
}

void BenchData::WriteWordBank(int courses, int books, int units, int words) {
    // Indices range over keys but read written; the two lists have the same size.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(keys.size()) - 1);
    std::uniform_int_distribution<int> score(0, 100);
    QString text = QStringLiteral("{WORDBANK}\n12.0\n%1").arg(courses);
    for (int c = 0; c < courses; ++c) {
        text += QStringLiteral("\n{SERIES}\n小学英语第%1套\n第%1套教程的说明\n%2\n").arg(c + 1).arg(1001 + c);
        for (int b = 0; b < books; ++b) {
            text += QStringLiteral("\n{BOOK}\n第%1册").arg(b + 1);
            for (int u = 0; u < units; ++u) {
                text += QStringLiteral("\n{UNIT}\nUnit %1 %2").arg(u + 1).arg(RandomWord(4, 8));
                for (int slot = 0; slot < 3; ++slot) {
                    QString status;
                    for (int m = 0; m < 9; ++m)
                        status += QStringLiteral("%1").arg(m < 7 ? score(rng) : 0, 3, 10, QLatin1Char('0'));
                    text += QLatin1Char('\n') + status;
                }
                for (int w = 0; w < words; ++w) {
                    const int i = pick(rng);
                    // Words are drawn with replacement, so one word can appear more than once in a
                    // unit.
                    text += QLatin1Char('\n') + written.at(i) + QStringLiteral(" # ") + RandomChinese(2, 8);
                }
            }
        }
        text += QStringLiteral("\n{END_SERIES}");
    }
    text += QStringLiteral("\n{END}");
    ModuleCrpt::WriteDataText(Path(QStringLiteral("usrdat/wordbank.cik")), text);
}

void BenchData::LoadDictionary(int wordsWithStatus) const {
    Activate();
    // Any dictionary already installed in TheDictionary is replaced.
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    ModuleDB2::TheDictionary->LoadSysDic();
    // The first wordsWithStatus keys, capped at the key count, get levels (1 + i % 9, i % 5): i =
    // 10 gives (2, 0). This relies on FindWord returning a word for every generated key.
    for (int i = 0; i < wordsWithStatus && i < keys.size(); ++i)
        ModuleDB2::TheDictionary->FindWord(keys.at(i))->UpdateWordStatus(static_cast<qint16>(1 + i % 9),
                                                                          static_cast<qint16>(i % 5));
}

QByteArray BenchData::ReadPlainBytes(const QString& relative) const {
    QByteArray bytes;
    ModuleCrpt::ReadFileBytes(Path(relative), bytes);
    ModuleCrpt::Scramble(bytes);
    return bytes;
}
