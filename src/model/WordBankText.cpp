/*
 * Defines the tags of the file and the line tests that the reader and the name checks share.
 * Structure lines are recognized after CleanText. ReadStatusLine takes a sound status line as it
 * is; for any other line it decides whether the line is status at all and how many lines it holds,
 * then mends each part with MendStatus. Word lines take a one-pass ASCII path in IsPlainWordLine
 * and otherwise fall back to HasPlainWrittenForm and LooksDamaged.
 */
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
    // The leading-brace test spares the tag comparisons for most lines.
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
    // Only ASCII digits count, so other Unicode digits never pass as status.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

bool IsDigitsOnly(const QString& line) {
    // An empty line is not digits only.
    return !line.isEmpty() && std::all_of(line.begin(), line.end(), IsDigit);
}

namespace {

constexpr int ScoreDigits = 3;
constexpr int HighestScore = 100;

// A status line of the given length from text: its digits in their places, 0 elsewhere and, in
// damaged text, for every score that cannot be one (a lost digit shifts the ones after it).
// Returns whether anything had to be mended.
bool MendStatus(QStringView text, qsizetype length, QString& status) {
    // A wrong length counts as mended. For length 6, "1100" gives "110000", and the score check
    // below turns 110 into 000, giving "000000".
    status = QString(length, QLatin1Char('0'));
    bool mended = text.size() != length;
    for (qsizetype k = 0; k < std::min(text.size(), length); ++k) {
        if (IsDigit(text.at(k)))
            status[k] = text.at(k);
        else
            mended = true;
    }
    // Scores are checked only when something was mended, so a sound line is never altered; digits
    // past the last whole group of three are never checked.
    for (qsizetype k = 0; mended && k + ScoreDigits <= length; k += ScoreDigits) {
        if (QStringView(status).mid(k, ScoreDigits).toInt() > HighestScore)
            status.replace(k, ScoreDigits, QString(ScoreDigits, QLatin1Char('0')));
    }
    return mended;
}

} // namespace

StatusReading ReadStatusLine(const QString& line, qsizetype length) {
    StatusReading reading;
    // The line as written, as every line of a sound file is: no copy is made of it.
    if (line.size() == length && IsDigitsOnly(line)) {
        reading.lines << line;
        return reading;
    }
    const auto digits = std::count_if(line.begin(), line.end(), IsDigit);
    // No status if the line holds '#' or fewer than two thirds digits: 10 characters with 6 digits
    // give 18 < 20.
    if (line.isEmpty() || length <= 0 || line.contains(QLatin1Char('#')) || digits * 3 < line.size() * 2)
        return reading;
    // The part count is rounded to the nearest multiple of length, at least 1. With length 60, a
    // 120-character line splits into two halves; a 118-character line gives 2 parts that cannot be
    // split, so both become zeros; a 50-character line is one part mended to 60.
    const qsizetype parts = std::max<qsizetype>(1, (line.size() + length / 2) / length);
    const bool splits = line.size() == parts * length;
    reading.damaged = parts > 1;
    for (qsizetype p = 0; p < parts; ++p) {
        QString status;
        const QStringView text = parts == 1 ? QStringView(line)
                                 : splits  ? QStringView(line).mid(p * length, length)
                                           : QStringView();
        // MendStatus comes first so it runs for every part whatever damaged already holds.
        reading.damaged = MendStatus(text, length, status) || reading.damaged;
        reading.lines << status;
    }
    return reading;
}

QString StatusFault(const StatusReading& reading) {
    if (reading.lines.size() > 1)
        return QStringLiteral("%1 行成绩连成了一行，分开后读出，分不开的记为 0").arg(reading.lines.size());
    return QStringLiteral("成绩行的长度或字符不对，损坏处记为 0");
}

bool LooksDamaged(const QString& line) {
    const bool unreadable = std::any_of(line.begin(), line.end(), [](QChar c) {
        // Tab is allowed; any other control character or U+FFFD is damage.
        return c == QChar::ReplacementCharacter || (c.unicode() < 0x20 && c != QLatin1Char('\t'));
    });
    const bool braced = line.startsWith(QLatin1Char('{')) && line.endsWith(QLatin1Char('}'));
    return unreadable || (braced && !IsStructureLine(line));
}

namespace {

// A character of a written form: a Latin letter, a digit, a space, ".", "'" or "-". Every line of
// a word bank passes here, so plain ASCII is settled without the Unicode tables.
bool IsAsciiWrittenFormChar(char16_t u) {
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '.' ||
           u == '\'' || u == '-';
}

bool IsWrittenFormChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return IsAsciiWrittenFormChar(u);
    // Beyond ASCII, any Latin-script letter passes, and so does a digit of any script.
    return (c.isLetter() && c.script() == QChar::Script_Latin) || c.isDigit();
}

} // namespace

bool IsPlainWordLine(const QString& line) {
    const QChar* c = line.constBegin();
    const QChar* const end = line.constEnd();
    bool written = false;
    // Only ASCII written-form characters may come before the first '#', and at least one of them
    // must not be a space. A line starting with '#', or with an accented letter, fails here and
    // goes to the slower tests.
    for (; c != end && *c != QLatin1Char('#'); ++c) {
        if (!IsAsciiWrittenFormChar(c->unicode()))
            return false;
        written = written || *c != QLatin1Char(' ');
    }
    // After '#', anything goes except U+FFFD and control characters other than tab.
    for (; c != end; ++c) {
        if (*c == QChar::ReplacementCharacter || (c->unicode() < 0x20 && *c != QLatin1Char('\t')))
            return false;
    }
    return written;
}

bool HasPlainWrittenForm(const QString& line) {
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    // Only the part before '#' is tested, trimmed: "  apple # fruit" tests "apple".
    const QStringView written = ModulePubFunc::TrimSpaces(QStringView(line).left(hash < 0 ? line.size() : hash));
    return !written.isEmpty() && std::all_of(written.begin(), written.end(), IsWrittenFormChar);
}

bool LooksLikeWordLine(const QString& line) {
    return HasPlainWrittenForm(line) && !LooksDamaged(line);
}

bool IsRefusedName(const QString& name) {
    // The damage test runs on the cleaned name, the way it would be stored.
    return IsStructureLine(name) || LooksDamaged(ModulePubFunc::CleanText(name));
}

QString NameProblem(const QString& name) {
    // An acceptable name gives an empty string; otherwise the message quotes the cleaned name.
    if (!IsRefusedName(name))
        return QString();
    return QStringLiteral("名称“%1”是词库文件的结构标记，不能用作教程、教材或单元的名称，请换一个名称！")
        .arg(ModulePubFunc::CleanText(name));
}

} // namespace WordBankText
