/*
 * Keeps the highest star count per word key in a map, read from and written to a learner's text
 * file of "stars key" lines. Load decodes the file and hands its text to Parse, which clears the
 * map and refills it only through Keep. Every stored value has therefore passed Keep's checks and
 * is that word's maximum, and Save writes what Text renders.
 */
#include "model/ReadAlongStars.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"

#include <QStringList>

#include <algorithm>

namespace {

// The stars of a line such as "2 get up", or 0 when it is damaged.
int StarsOf(const QString& line, QString& key) {
    if (line.size() < 3 || line.at(1) != QLatin1Char(' '))
        return 0;
    // digitValue gives -1 for a non-digit, which the range check below turns into 0.
    const int stars = line.at(0).digitValue();
    key = line.mid(2).trimmed();
    return stars >= 1 && stars <= ReadAlongStars::MaxStars && !key.isEmpty() ? stars : 0;
}

} // namespace

QString ReadAlongStars::FilePath(qint16 userID) {
    return DataPaths::DataPath(QStringLiteral("/usrdat/ReadAlong-%1.txt").arg(userID));
}

LoadResult ReadAlongStars::Load(qint16 userID) {
    const QString path = FilePath(userID);
    QByteArray bytes;
    if (!ModuleCrpt::ReadFileBytes(path, bytes)) {
        best.clear();
        return LoadResult::NotRead(path);
    }
    return Parse(ModuleCrpt::DecodeText(bytes), path);
}

LoadResult ReadAlongStars::Parse(const QString& text, const QString& file) {
    best.clear();
    LoadResult result = LoadResult::Success(file);
    // Removing '\r' lets "\r\n" text split like "\n" text; split always returns at least one
    // element, so takeLast always has one to take.
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // What follows the last line break is a line whose writing was cut off.
    const QString cut = lines.takeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString key;
        const int stars = StarsOf(lines.at(i), key);
        // A repeated word is no fault: Keep keeps its higher stars and refuses the rest.
        if (stars > 0)
            Keep(key, stars);
        else if (!lines.at(i).trimmed().isEmpty())
            result.AddFault(static_cast<qint32>(i + 1), QStringLiteral("不是“星数 单词”"));
    }
    if (!cut.trimmed().isEmpty())
        result.AddFault(static_cast<qint32>(lines.size() + 1), QStringLiteral("最后一行不完整"));
    return result;
}

bool ReadAlongStars::Save(qint16 userID) const {
    return ModuleCrpt::WriteDataText(FilePath(userID), Text());
}

QString ReadAlongStars::Text() const {
    QStringList lines;
    for (auto it = best.cbegin(); it != best.cend(); ++it)
        lines << QString::number(it.value()) + QLatin1Char(' ') + it.key();
    return lines.join(QStringLiteral("\r\n"));
}

bool ReadAlongStars::Keep(const QString& key, int stars) {
    const QString word = key.trimmed();
    // A line break in a key would split its line in the file.
    const bool oneLine = std::none_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() < 0x20; });
    // value gives 0 for an unknown word, so any valid first result is kept, while an equal result
    // returns false.
    if (word.isEmpty() || !oneLine || stars < 1 || stars > MaxStars || best.value(word) >= stars)
        return false;
    best.insert(word, stars);
    return true;
}

int ReadAlongStars::Stars(const QString& key) const {
    return best.value(key.trimmed());
}

std::array<int, ReadAlongStars::MaxStars + 1> ReadAlongStars::Counts() const {
    std::array<int, MaxStars + 1> counts{};
    for (const int stars : best)
        ++counts[static_cast<size_t>(stars)];
    return counts;
}
