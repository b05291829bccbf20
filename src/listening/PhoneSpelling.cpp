/*
 * Turns IPA into ARPAbet by scanning left to right and taking the first table entry the rest of
 * the text starts with. Two-character symbols are listed before single ones, so "aɪ" gives AY and
 * not AE followed by IH. A character matching no entry, such as a stress or length mark, is passed
 * over one UTF-16 code unit at a time.
 */
#include "listening/PhoneSpelling.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

// Longest first: a diphthong or an affricate before its first letter.
const std::vector<std::pair<QString, QString>>& Table() {
    // Built once on first use; some entries give two phones, as "eə" gives "EH R".
    static const std::vector<std::pair<QString, QString>> table = [] {
        const std::vector<std::pair<const char*, const char*>> pairs{
            {"tʃ", "CH"}, {"dʒ", "JH"}, {"aɪ", "AY"}, {"aʊ", "AW"}, {"ɔɪ", "OY"}, {"eɪ", "EY"},
            {"əʊ", "OW"}, {"oʊ", "OW"}, {"eə", "EH R"}, {"ɛə", "EH R"}, {"ɪə", "IH R"}, {"ʊə", "UH R"},
            {"ɜː", "ER"}, {"ɝ", "ER"},  {"ɚ", "ER"},    {"ɑː", "AA"},   {"ɔː", "AO"},   {"iː", "IY"},
            {"uː", "UW"}, {"i", "IY"},  {"ɪ", "IH"},    {"ᵻ", "IH"},    {"e", "EH"},    {"ɛ", "EH"},
            {"æ", "AE"},  {"a", "AE"},  {"ʌ", "AH"},    {"ɐ", "AH"},    {"ə", "AH"},    {"ɒ", "AA"},
            {"ɑ", "AA"},  {"ɔ", "AO"},  {"o", "OW"},    {"ʊ", "UH"},    {"u", "UW"},    {"ɜ", "ER"},
            {"p", "P"},   {"b", "B"},   {"t", "T"},     {"d", "D"},     {"k", "K"},     {"ɡ", "G"},
            {"g", "G"},   {"f", "F"},   {"v", "V"},     {"θ", "TH"},    {"ð", "DH"},    {"s", "S"},
            {"z", "Z"},   {"ʃ", "SH"},  {"ʒ", "ZH"},    {"h", "HH"},    {"m", "M"},     {"n", "N"},
            {"ŋ", "NG"},  {"l", "L"},   {"ɫ", "L"},     {"ɹ", "R"},     {"r", "R"},     {"j", "Y"},
            {"w", "W"},   {"x", "K"},   {"ɾ", "T"},     {"ʔ", "T"},
        };
        std::vector<std::pair<QString, QString>> made;
        for (const auto& [ipa, phones] : pairs)
            made.emplace_back(QString::fromUtf8(ipa), QString::fromLatin1(phones));
        return made;
    }();
    return table;
}

} // namespace

QString PhoneSpelling::FromIpa(const QString& ipa) {
    QStringList phones;
    qsizetype at = 0;
    while (at < ipa.size()) {
        qsizetype taken = 1; // stress, length, syllable and word marks are no sound of their own
        for (const auto& [symbol, spelt] : Table()) {
            // The first match wins, so "tʃ" is found before "t". For "həˈləʊ": h gives HH, ə gives
            // AH, ˈ is passed over, l gives L, and "əʊ" gives OW before ə alone can match.
            if (QStringView(ipa).mid(at).startsWith(symbol)) {
                taken = symbol.size();
                phones << spelt;
                break;
            }
        }
        at += taken;
    }
    // Entries of two phones already hold their own space, so joining gives single spaces; when
    // nothing matched, the result is empty.
    return phones.join(QLatin1Char(' '));
}
