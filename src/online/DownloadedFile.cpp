/*
 * Checks a downloaded file by its extension before it is written, and merges the user dictionary
 * and word bank into the current file's bytes. Prepare picks the checker, and each checker returns
 * an Outcome with the bytes to write or the reason for refusal. Files are read with ModuleCrpt's
 * unscrambling and decoding and with the program's own dictionary and word bank readers.
 */
#include "online/DownloadedFile.h"

#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "core/WaveData.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/WordBankMerge.h"

#include <QImage>
#include <QSet>
#include <QStringList>

namespace DownloadedFile {

namespace {

Outcome Refused(const QString& why) {
    return {false, QByteArray(), why};
}

Outcome Usable(const QByteArray& bytes) {
    return {true, bytes, QString()};
}

// Takes its bytes by value, so Scramble works on a copy and the caller's bytes stay as downloaded.
QByteArray Unscrambled(QByteArray bytes) {
    ModuleCrpt::Scramble(bytes);
    return bytes;
}

QString Extension(const QString& relative) {
    const qsizetype dot = relative.lastIndexOf(QLatin1Char('.'));
    // Uses the last dot in the path, lowered: "dat/Words.DIC" gives ".dic", and no dot gives "".
    return dot < 0 ? QString() : relative.mid(dot).toLower();
}

Outcome SystemDictionary(const QByteArray& downloaded) {
    ClassDBdictionary dictionary;
    // A dictionary that reads but holds no word is refused too.
    if (!ReadSystemDictionary(downloaded, dictionary) || dictionary.WordCount() == 0)
        return Refused(QStringLiteral("not a dictionary"));
    return Usable(downloaded);
}

// The keys of the words a user dictionary's lines hold, and how many lines held one.
QSet<QString> UserWordKeys(const QStringList& lines, int* words) {
    QSet<QString> keys;
    for (const QString& line : lines) {
        CWord word;
        // Lines with the replacement character, left by undecodable bytes, are skipped. A line
        // counts only when it parses with a non-empty English key.
        if (!line.contains(QChar::ReplacementCharacter) && word.ParseTextFromDictFile(ModulePubFunc::TrimSpaces(line)) &&
            !word.English.isEmpty()) {
            keys.insert(word.English);
            if (words)
                ++*words;
        }
    }
    return keys;
}

Outcome UserDictionary(const QByteArray& downloaded, const QByteArray& current) {
    QStringList offered;
    int words = 0;
    if (ModuleCrpt::DataLinesOf(downloaded, false, offered))
        UserWordKeys(offered, &words);
    if (words == 0)
        return Refused(QStringLiteral("not a user dictionary"));
    QStringList own;
    if (!current.isEmpty())
        ModuleCrpt::DataLinesOf(current, false, own);
    QSet<QString> known = UserWordKeys(own, nullptr);
    QStringList added;
    for (const QString& line : offered) {
        const QSet<QString> keys = UserWordKeys({line}, nullptr);
        if (keys.isEmpty() || known.contains(*keys.begin()))
            continue;
        // Adding the key keeps a word offered twice from being added twice. E.g. with current
        // apple and book and offered apple, cat, cat, one cat line is added.
        known.unite(keys);
        added << ModulePubFunc::TrimSpaces(line);
    }
    // Nothing new, so the current bytes are written back unchanged.
    if (added.isEmpty() && !current.isEmpty())
        return Usable(current);
    // Trailing blank lines are dropped so the added words follow the last word directly.
    while (!own.isEmpty() && ModulePubFunc::TrimSpaces(own.last()).isEmpty())
        own.removeLast();
    return Usable(ModuleCrpt::DataBytesOf((own + added).join(QLatin1Char('\n')), false));
}

Outcome WordBank(const QByteArray& downloaded, const QByteArray& current) {
    QStringList lines;
    CWordBank incoming;
    if (!ModuleCrpt::DataLinesOf(downloaded, false, lines) || !incoming.LoadSeriesLines(lines, QString()).IsClean() ||
        incoming.SeriesNum() == 0)
        return Refused(QStringLiteral("not a word bank"));
    // With no word bank yet, the downloaded one is taken as it is.
    if (current.isEmpty())
        return Usable(downloaded);
    CWordBank own;
    if (!ModuleCrpt::DataLinesOf(current, false, lines) || !own.LoadSeriesLines(lines, QString()))
        return Refused(QStringLiteral("the learner's word bank cannot be read to merge into"));
    // When the merge changes nothing, the current bytes stay.
    if (!WordBankMerge::TakeStandardCourses(own, incoming))
        return Usable(current);
    return Usable(ModuleCrpt::DataBytesOfEncoded(own.SeriesListBytes(), false));
}

Outcome Recording(const QByteArray& downloaded) {
    WaveData wave;
    return wave.Parse(Unscrambled(downloaded)) ? Usable(downloaded) : Refused(QStringLiteral("not a recording"));
}

Outcome Picture(const QByteArray& downloaded) {
    return QImage::fromData(Unscrambled(downloaded)).isNull() ? Refused(QStringLiteral("not a picture"))
                                                              : Usable(downloaded);
}

} // namespace

bool ReadSystemDictionary(const QByteArray& bytes, ClassDBdictionary& dictionary) {
    // Removing '\r' makes CRLF lines read like LF lines.
    const QString text = ModuleCrpt::DecodeText(Unscrambled(bytes)).remove(QLatin1Char('\r'));
    return bool(dictionary.ReadSystemWords(text, QString()));
}

QSet<QString> UserDictionaryKeys(const QByteArray& bytes) {
    QStringList lines;
    ModuleCrpt::DataLinesOf(bytes, false, lines);
    return UserWordKeys(lines, nullptr);
}

Outcome Prepare(const QString& relative, const QByteArray& downloaded, const QByteArray& current) {
    const QString extension = Extension(relative);
    // Only dat/usrdic.dic, in any letter case, is the user dictionary; any other .dic is a system
    // dictionary.
    if (extension == QLatin1String(".dic"))
        return relative.compare(QLatin1String("dat/usrdic.dic"), Qt::CaseInsensitive) == 0
                   ? UserDictionary(downloaded, current)
                   : SystemDictionary(downloaded);
    if (extension == QLatin1String(".cik"))
        return WordBank(downloaded, current);
    if (extension == QLatin1String(".enw"))
        return Recording(downloaded);
    if (extension == QLatin1String(".enp"))
        return Picture(downloaded);
    // Any other kind only needs to be non-empty.
    return downloaded.isEmpty() ? Refused(QStringLiteral("empty")) : Usable(downloaded);
}

} // namespace DownloadedFile
