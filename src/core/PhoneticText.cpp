/*
 * Maps the phonetic font's ASCII codes to Unicode IPA one character at a time through a fixed
 * table, turning the two-character label into "US". UsesFontCodes decides whether a text is
 * converted at all, ToUnicode does the mapping, and HasUnknownCodes checks what ToUnicode leaves.
 */
#include "core/PhoneticText.h"

#include <QHash>

namespace PhoneticText {

namespace {

// The codes of the phonetic font and the IPA symbols they stand for; where sources disagree,
// the first choice is taken.
const QHash<QChar, QString>& CodeTable() {
    // Built once, on the first call. Several codes share a symbol. Lower-case letters, digits
    // other than 5, 7 and 9, and most punctuation have no entry, so they pass through as they are.
    static const QHash<QChar, QString> table{
        {QLatin1Char('5'), QStringLiteral("ˈ")}, {QLatin1Char('`'), QStringLiteral("ˈ")},
        {QLatin1Char('7'), QStringLiteral("ˌ")}, {QLatin1Char('9'), QStringLiteral("ˌ")},
        {QLatin1Char('A'), QStringLiteral("æ")}, {QLatin1Char('B'), QStringLiteral("ɑ")},
        {QLatin1Char('C'), QStringLiteral("ɔ")}, {QLatin1Char('E'), QStringLiteral("ə")},
        {QLatin1Char('F'), QStringLiteral("ʃ")}, {QLatin1Char('I'), QStringLiteral("ɪ")},
        {QLatin1Char('J'), QStringLiteral("ʊ")}, {QLatin1Char('L'), QStringLiteral("ɚ")},
        {QLatin1Char('N'), QStringLiteral("ŋ")}, {QLatin1Char('Q'), QStringLiteral("ʌ")},
        {QLatin1Char('R'), QStringLiteral("ɔ")}, {QLatin1Char('T'), QStringLiteral("ð")},
        {QLatin1Char('U'), QStringLiteral("ʊ")}, {QLatin1Char('V'), QStringLiteral("ʒ")},
        {QLatin1Char('W'), QStringLiteral("θ")}, {QLatin1Char('Z'), QStringLiteral("ɛ")},
        {QLatin1Char('\\'), QStringLiteral("ɜ")}, {QLatin1Char('['), QStringLiteral("ɝ")},
        {QLatin1Char('^'), QStringLiteral("ɡ")}, {QLatin1Char(':'), QStringLiteral("ː")},
        {QLatin1Char('D'), QStringLiteral("ã")}, {QLatin1Char('G'), QStringLiteral("ɣ")},
        {QLatin1Char('H'), QStringLiteral("ɥ")}, {QLatin1Char('K'), QStringLiteral("ʏ")},
        {QLatin1Char('M'), QStringLiteral("ɲ")}, {QLatin1Char('P'), QStringLiteral("ɵ")},
        {QLatin1Char('X'), QStringLiteral("ø")}, {QLatin1Char('O'), QStringLiteral("œ")},
        {QLatin1Char('S'), QStringLiteral("ɔ̃")}, {QLatin1Char('Y'), QStringLiteral("ɛ̃")},
        {QLatin1Char(']'), QStringLiteral("ç")}, {QLatin1Char('_'), QStringLiteral("ˇ")},
    };
    return table;
}

const QString UsLabel = QStringLiteral("?@");

} // namespace

bool UsesFontCodes(const QString& text) {
    // Any character at or above 0x80 marks Unicode IPA, so such a text is left alone. Plain ASCII
    // of any kind, even an ordinary English word, counts as font codes.
    if (text.isEmpty() || text == QLatin1String("//"))
        return false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

QString ToUnicode(const QString& text) {
    if (!UsesFontCodes(text))
        return text;
    QString out;
    const QHash<QChar, QString>& table = CodeTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The label is checked before the table, so its two characters are never mapped one by
        // one. At the last position, mid gives a shorter piece and the match fails. Example: "5AN"
        // gives "ˈæŋ".
        if (text.mid(i, UsLabel.size()) == UsLabel) {
            out += QStringLiteral("US");
            i += UsLabel.size() - 1;
            continue;
        }
        const auto it = table.constFind(text.at(i));
        out += it == table.constEnd() ? QString(text.at(i)) : it.value();
    }
    return out;
}

bool HasUnknownCodes(const QString& text) {
    const QString converted = ToUnicode(text);
    // Every upper-case code has a symbol, so what is left upper-case is the "US" label; letters,
    // IPA and the punctuation of the notation stand for themselves; anything else is unknown.
    for (const QChar c : converted) {
        // Example: in "k1t" the "1" is no code, no letter and no notation mark, so it counts as
        // unknown.
        const bool known = c.isLetter() || c.unicode() >= 0x80 || QStringLiteral(" /,;-()'.").contains(c);
        if (!known)
            return true;
    }
    return false;
}

} // namespace PhoneticText
