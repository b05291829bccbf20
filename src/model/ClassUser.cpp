#include "model/ClassUser.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/ClassDBdictionary.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

qint32 SaturatedAdd(qint32 value, qint64 delta) {
    const qint64 sum = static_cast<qint64>(value) + delta;
    return static_cast<qint32>(std::clamp<qint64>(sum, std::numeric_limits<qint32>::min(),
                                                   std::numeric_limits<qint32>::max()));
}

const QString IdPrefix = QStringLiteral("@ursid - ");

// "-" separates the fields, so a negative value cannot be written; it is stored as 0.
QString FeatureNumber(qint64 value) {
    return QString::number(value < 0 ? 0 : value);
}

} // namespace

QString ClassUser::GetUserFeatureToStr() const {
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
    return DataPaths::DataPath(QStringLiteral("/usrdat/WordStatus-%1.wst").arg(userID));
}

bool ClassUser::SaveUserWordStatus() const {
    ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    if (!dictionary)
        return false;
    QString status = dictionary->GetAllWordStatus();
    for (const QString& line : heldStatusLines) {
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
    heldStatusLines.clear();
    const QString path = WordStatusPath();
    ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    if (!dictionary)
        return LoadResult::Success(path);
    QStringList lines;
    if (!ModuleCrpt::ReadDataLines(path, lines))
        return LoadResult::NotRead(path);
    // A file copied from another learner is not this learner's progress; a header damage left
    // without any ID is, since the file's own name says whose it is.
    const QString header = lines.at(0);
    const bool namesLearner = !header.isEmpty() && header.back().isDigit();
    if (namesLearner && ModulePubFunc::LeadingNumber(header.right(1)) != userID)
        return LoadResult::WrongFirstLine(path, IdPrefix + QString::number(userID));
    LoadResult result = LoadResult::Success(path);
    if (!namesLearner)
        result.AddFault(1, QStringLiteral("第一行应是“%1%2”，按文件名读作这个学习者的记录").arg(IdPrefix).arg(userID));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (ModulePubFunc::TrimSpaces(line).isEmpty() || dictionary->UpdateWordStatusStr(line))
            continue;
        // A word the dictionary does not know (today) keeps its levels for a later run.
        if (line.count(QLatin1Char('#')) == 2)
            heldStatusLines << line;
        else
            result.AddFault(static_cast<qint32>(i + 1), QStringLiteral("不是“单词#认读级别#拼写级别”"));
    }
    return result;
}

QString ClassUser::CleanName(const QString& name) {
    QString spaced = name;
    for (QChar& c : spaced) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return ModulePubFunc::CleanText(spaced);
}

void ClassUser::AddScore(qint64 points) {
    myScore = SaturatedAdd(myScore, points);
}

void ClassUser::AddCoins(qint64 coins) {
    myCoin = SaturatedAdd(myCoin, coins);
}
