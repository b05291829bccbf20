#include "model/WordBankText.h"

#include "core/ModulePubFunc.h"

#include <algorithm>

namespace WordBankText {

const QString BankTag = QStringLiteral("{WORDBANK}");
const QString SeriesTag = QStringLiteral("{SERIES}");
const QString EndSeriesTag = QStringLiteral("{END_SERIES}");
const QString EndTag = QStringLiteral("{END}");
const QString BookTag = QStringLiteral("{BOOK}");
const QString UnitTag = QStringLiteral("{UNIT}");
const QString WordTag = QStringLiteral("{WORD}");
const QString CustomMarker = QStringLiteral("<自定义>");

bool IsStructureLine(const QString& text) {
    const QString line = ModulePubFunc::CleanText(text);
    if (!line.startsWith(QLatin1Char('{')))
        return false;
    for (const QString* tag : {&BankTag, &SeriesTag, &EndSeriesTag, &EndTag, &BookTag, &UnitTag, &WordTag}) {
        if (line == *tag)
            return true;
    }
    return false;
}

namespace {

bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

bool IsDigitsOnly(const QString& line) {
    return !line.isEmpty() && std::all_of(line.begin(), line.end(), IsDigit);
}

QString MendedStatusLine(const QString& line, qsizetype length) {
    const auto digits = std::count_if(line.begin(), line.end(), IsDigit);
    if (line.size() < length - 3 || line.size() > length || digits * 3 < line.size() * 2)
        return QString();
    QString status(length, QLatin1Char('0'));
    for (qsizetype k = 0; k < line.size(); ++k) {
        if (IsDigit(line.at(k)))
            status[k] = line.at(k);
    }
    return status;
}

bool LooksDamaged(const QString& line) {
    const bool unreadable = std::any_of(line.begin(), line.end(), [](QChar c) {
        return c == QChar::ReplacementCharacter || (c.unicode() < 0x20 && c != QLatin1Char('\t'));
    });
    const bool braced = line.startsWith(QLatin1Char('{')) && line.endsWith(QLatin1Char('}'));
    return unreadable || (braced && !IsStructureLine(line));
}

namespace {

// A character of a written form: a Latin letter, a digit, a space, ".", "'" or "-". Every line of
// a word bank passes here, so plain ASCII is settled without the Unicode tables.
bool IsWrittenFormChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' ||
               u == '.' || u == '\'' || u == '-';
    return (c.isLetter() && c.script() == QChar::Script_Latin) || c.isDigit();
}

} // namespace

bool HasPlainWrittenForm(const QString& line) {
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    const QStringView written = ModulePubFunc::TrimSpaces(QStringView(line).left(hash < 0 ? line.size() : hash));
    return !written.isEmpty() && std::all_of(written.begin(), written.end(), IsWrittenFormChar);
}

bool LooksLikeWordLine(const QString& line) {
    return HasPlainWrittenForm(line) && !LooksDamaged(line);
}

QString NameProblem(const QString& name) {
    if (!IsStructureLine(name))
        return QString();
    return QStringLiteral("名称“%1”是词库文件的结构标记，不能用作教程、教材或单元的名称，请换一个名称！")
        .arg(ModulePubFunc::CleanText(name));
}

} // namespace WordBankText
