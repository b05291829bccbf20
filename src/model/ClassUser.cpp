/*
 * Turns a learner to and from text: a feature string (an ID line, the name, and six numbers joined
 * by "-"), and a word-status file of "word#level#level" lines under the user data folder. Loading
 * passes each status entry to the dictionary's UpdateWordStatusStr. An entry for a word the
 * dictionary does not know is held, and saving appends it again unless the dictionary knows that
 * word by then. Faults found while reading go into the LoadResult, and reading goes on. Score and
 * coin changes saturate at the qint32 limits instead of wrapping.
 */
#include "model/ClassUser.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/ClassDBdictionary.h"
#include "model/LearnersText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

qint32 SaturatedAdd(qint32 value, qint64 delta) {
    // The sum is taken in 64 bits so it cannot overflow before clamping; for example, the qint32
    // maximum plus 1 stays at the maximum.
    const qint64 sum = static_cast<qint64>(value) + delta;
    return static_cast<qint32>(std::clamp<qint64>(sum, std::numeric_limits<qint32>::min(),
                                                   std::numeric_limits<qint32>::max()));
}

using LearnersText::IdPrefix;

// "-" separates the fields, so a negative value cannot be written; it is stored as 0.
QString FeatureNumber(qint64 value) {
    return QString::number(value < 0 ? 0 : value);
}

// A level as written: a whole number, negative for a word often answered wrong.
bool IsLevel(const QString& field) {
    static const QRegularExpression level(QStringLiteral("^\\s*-?\\d+\\s*$"));
    return level.match(field).hasMatch();
}

// The "KEY#level#level" entries of a line that holds several because line breaks were lost;
// one entry or none for any other line.
QStringList StatusEntries(const QString& line) {
    // Two or fewer '#' means one entry, or one damaged entry, and the caller then handles the line
    // whole.
    if (line.count(QLatin1Char('#')) <= 2)
        return {};
    // An entry must start with a character that is not '#', a digit, a space or '-', so a split
    // falls at the start of a word and not inside a level. For example, "cat#1#2dog#0#-1" gives
    // "cat#1#2" and "dog#0#-1".
    static const QRegularExpression entry(QStringLiteral("[^#\\d\\s-][^#]*#-?\\d+#-?\\d+"));
    QStringList entries;
    qsizetype at = 0;
    for (auto it = entry.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The matches must cover the line end to end; any gap means it is not a run of entries,
        // and nothing is split.
        if (match.capturedStart() != at)
            return {};
        entries << match.captured();
        at = match.capturedEnd();
    }
    return at == line.size() ? entries : QStringList();
}

} // namespace

QString ClassUser::GetUserFeatureToStr() const {
    // For example, the six numbers join as "3-1-12-450-2-30".
    const QStringList numbers{FeatureNumber(nLastSeries), FeatureNumber(nLastBook),
                              FeatureNumber(nLastUnit),   FeatureNumber(myScore),
                              FeatureNumber(myLevel),     FeatureNumber(myCoin)};
    return IdPrefix + QString::number(userID) + QLatin1Char('\n') + userName + QLatin1Char('\n') +
           numbers.join(QLatin1Char('-'));
}

void ClassUser::LoadUserFeatureFromStr(const QString& featureStr) {
    using ModulePubFunc::LeadingNumber;
    using ModulePubFunc::LeadingNumber16;
    const QStringList parts = featureStr.split(QLatin1Char('-'));
    // With four or five parts, only series, book and unit are read; score, level and coins keep
    // their values.
    if (parts.size() < 4)
        return;
    nLastSeries = LeadingNumber16(parts.at(0));
    nLastBook = LeadingNumber16(parts.at(1));
    nLastUnit = LeadingNumber16(parts.at(2));
    if (parts.size() < 6)
        return;
    myScore = static_cast<qint32>(std::clamp<qint64>(LeadingNumber(parts.at(3)), 0,
                                                     std::numeric_limits<qint32>::max()));
    myLevel = LeadingNumber16(parts.at(4));
    myCoin = static_cast<qint32>(std::clamp<qint64>(LeadingNumber(parts.at(5)), 0,
                                                    std::numeric_limits<qint32>::max()));
}

QString ClassUser::WordStatusPath() const {
    return WordStatusPathOf(userID);
}

QString ClassUser::WordStatusPathOf(qint16 userID) {
    return DataPaths::DataPath(QStringLiteral("/usrdat/WordStatus-%1.wst").arg(userID));
}

bool ClassUser::SaveUserWordStatus() const {
    ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    if (!dictionary)
        return false;
    QString status = dictionary->GetAllWordStatus();
    for (const QString& line : heldStatusLines) {
        // A held line whose word the dictionary now knows is dropped.
        if (dictionary->FindWord(ModulePubFunc::TrimSpaces(line.section(QLatin1Char('#'), 0, 0))))
            continue;
        if (!status.isEmpty())
            status += QLatin1Char('\n');
        status += line;
    }
    const QString text = IdPrefix + QString::number(userID) + QLatin1Char('\n') + status;
    return ModuleCrpt::WriteDataText(WordStatusPath(), text);
}

LoadResult ClassUser::LoadUserWordStatus() {
    // Cleared first so that reloading does not carry over held lines from an earlier load.
    heldStatusLines.clear();
    const QString path = WordStatusPath();
    ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    if (!dictionary)
        return LoadResult::Success(path);
    QStringList lines;
    bool converted = false;
    if (!ModuleCrpt::ReadDataLines(path, lines, &converted))
        return LoadResult::NotRead(path);
    // A file copied from another learner is not this learner's progress; a header damage left
    // without any ID is, since the file's own name says whose it is.
    const QString header = lines.at(0);
    const bool namesLearner = !header.isEmpty() && header.back().isDigit();
    if (namesLearner && ModulePubFunc::LeadingNumber(header.right(1)) != userID)
        return LoadResult::WrongFirstLine(path, IdPrefix + QString::number(userID));
    LoadResult result = LoadResult::Success(path);
    // Text that had to be converted is only reported, and loading continues.
    if (converted)
        result.AddTextConversionFault();
    if (!namesLearner)
        result.AddFault(1, QStringLiteral("第一行应是“%1%2”，按文件名读作这个学习者的记录").arg(IdPrefix).arg(userID));
    // The stored line number counts from 1 and includes the header, so index i becomes line i + 1.
    for (qsizetype i = 1; i < lines.size(); ++i)
        ReadStatusLine(*dictionary, ModulePubFunc::TrimSpaces(lines.at(i)), static_cast<qint32>(i + 1), result);
    return result;
}

void ClassUser::ReadStatusLine(ClassDBdictionary& dictionary, const QString& line, qint32 lineNumber,
                               LoadResult& result) {
    if (line.isEmpty())
        return;
    QStringList entries = StatusEntries(line);
    if (entries.size() > 1)
        result.AddFault(lineNumber, QStringLiteral("%1 个单词的学习状态连成了一行，已分开").arg(entries.size()));
    else
        entries = QStringList{line};
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('#'));
        if (parts.size() != 3) {
            result.AddFault(lineNumber, QStringLiteral("不是“单词#认读级别#拼写级别”：%1").arg(entry));
            continue;
        }
        // A damaged level is reported, but the entry is still passed to the dictionary.
        if (!IsLevel(parts.at(1)) || !IsLevel(parts.at(2)))
            result.AddFault(lineNumber, QStringLiteral("级别含有损坏的字符，损坏的级别记为 0：%1").arg(entry));
        // A word the dictionary does not know (today) keeps its levels for a later run.
        if (!dictionary.UpdateWordStatusStr(entry))
            heldStatusLines << entry;
    }
}

QString ClassUser::CleanName(const QString& name) {
    QString spaced = name;
    for (QChar& c : spaced) {
        // Every kind of white space and every control character becomes a plain space before
        // cleaning, so a name cannot break the line layout of the feature string.
        if (c.isSpace() || c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return LearnersText::StorableName(ModulePubFunc::CleanText(spaced));
}

void ClassUser::AddScore(qint64 points) {
    // Points may be negative; the score then drops, down to the qint32 minimum at most.
    myScore = SaturatedAdd(myScore, points);
}

void ClassUser::AddCoins(qint64 coins) {
    myCoin = SaturatedAdd(myCoin, coins);
}
