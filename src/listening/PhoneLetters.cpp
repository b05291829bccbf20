/*
 * Aligns phones to letters by dynamic programming over (letters used, phones used). Each step
 * either lets one letter spell nothing or lets the next phone spell 0 to 4 letters, priced by the
 * spelling table, by the vowel-letter fallback or by the empty-chunk penalty. The cheapest path to
 * all letters and all phones is then traced back through step to give every phone its span. When
 * no path has finite cost, the result is empty.
 */
#include "listening/PhoneLetters.h"

#include <QHash>

#include <limits>

namespace {

// The usual spellings of each phone; any other run of vowel letters may spell a vowel, at a cost.
const QHash<QString, QStringList>& Spellings() {
    // Built once on first use and shared by every call.
    static const QHash<QString, QStringList> table{
        {"P", {"p", "pp"}},
        {"B", {"b", "bb"}},
        {"T", {"t", "tt", "ed", "th"}},
        {"D", {"d", "dd", "ed"}},
        {"K", {"c", "k", "ck", "ch", "q", "cc", "x"}},
        {"G", {"g", "gg", "gu", "gh"}},
        {"F", {"f", "ff", "ph", "gh"}},
        {"V", {"v", "f"}},
        {"TH", {"th"}},
        {"DH", {"th"}},
        {"S", {"s", "ss", "c", "sc", "ce", "z"}},
        {"Z", {"z", "zz", "s", "ss", "x"}},
        {"SH", {"sh", "ti", "ci", "ch", "s", "ss"}},
        {"ZH", {"s", "si", "g"}},
        {"HH", {"h", "wh"}},
        {"M", {"m", "mm"}},
        {"N", {"n", "nn", "kn", "gn"}},
        {"NG", {"ng", "n"}},
        {"L", {"l", "ll"}},
        {"R", {"r", "rr", "wr"}},
        {"Y", {"y", "i", "j"}},
        {"W", {"w", "wh", "u", "o"}},
        {"CH", {"ch", "tch", "t"}},
        {"JH", {"j", "g", "ge", "dge", "dg", "gi"}},
        {"IY", {"ee", "ea", "e", "ie", "ei", "y", "i", "ey"}},
        {"IH", {"i", "y", "e", "ui"}},
        {"EH", {"e", "ea", "a", "ai"}},
        {"AE", {"a"}},
        {"AA", {"o", "a", "ar"}},
        {"AH", {"u", "o", "a", "e", "ou", "i"}},
        {"AO", {"o", "aw", "au", "or", "ar", "al", "ough", "ou"}},
        {"AW", {"ow", "ou"}},
        {"AY", {"i", "y", "ie", "igh", "ye", "ai", "uy"}},
        {"EY", {"a", "ai", "ay", "ei", "ey", "ea"}},
        {"OW", {"o", "oa", "ow", "oe", "ough", "ou"}},
        {"OY", {"oy", "oi"}},
        {"UH", {"oo", "u", "ou"}},
        {"UW", {"oo", "u", "ue", "ew", "o", "ou", "ui", "wo"}},
        {"ER", {"er", "ir", "ur", "or", "ear", "ar", "our", "re", "r"}},
    };
    return table;
}

bool IsVowelPhone(const QString& phone) {
    // A vowel phone here has two letters and begins with A, E, I, O or U, so "ER" and "AY" count
    // while "HH", "TH" and "Y" do not.
    return phone.size() == 2 && QStringLiteral("AEIOU").contains(phone.at(0)) && phone != QLatin1String("NG");
}

bool AllVowelLetters(QStringView chunk) {
    for (const QChar c : chunk) {
        // r, w and y count with the vowel letters, so a chunk such as "aw" or "or" can spell any
        // vowel phone at the fallback cost.
        if (!QStringLiteral("aeiouyrw").contains(c))
            return false;
    }
    return true;
}

constexpr double Impossible = std::numeric_limits<double>::infinity();
constexpr int LongestSpelling = 4;

// What spelling the phone with these letters costs: 0 for a usual spelling.
double Cost(const QString& phone, QStringView chunk) {
    // A phone with no letters of its own costs 1.5 for S, Y and AH (the s of "x") and 4 for any
    // other.
    if (chunk.isEmpty())
        return phone == QLatin1String("S") || phone == QLatin1String("Y") || phone == QLatin1String("AH") ? 1.5 : 4;
    // The whole chunk must match one listed spelling exactly.
    if (Spellings().value(phone).contains(chunk.toString()))
        return 0;
    if (IsVowelPhone(phone) && AllVowelLetters(chunk))
        return 1.5;
    return Impossible;
}

// A letter that spells nothing: cheap for the silent letters English has.
double SilentCost(QChar letter) {
    // A silent e costs 0.5, the listed letters 2, any other letter 5, so a silent e is cheaper
    // than the 1.5 vowel fallback.
    return letter == QLatin1Char('e') ? 0.5 : QStringLiteral("hwkbgtul'").contains(letter) ? 2 : 5;
}

} // namespace

QVector<PhoneLetters::Span> PhoneLetters::Align(const QString& written, const QStringList& phones) {
    const QString word = written.toLower();
    const int letters = static_cast<int>(word.size()), count = static_cast<int>(phones.size());
    // best[i][j]: the cheapest way for the first j phones to spell the first i letters.
    QVector<QVector<double>> best(letters + 1, QVector<double>(count + 1, Impossible));
    QVector<QVector<Span>> step(letters + 1, QVector<Span>(count + 1));
    best[0][0] = 0;
    // Every move goes to a larger i or a larger j, so a cell is final before this order of visits
    // reads it.
    for (int i = 0; i <= letters; ++i) {
        for (int j = 0; j <= count; ++j) {
            if (best[i][j] == Impossible)
                continue;
            // Spaces and hyphens are passed over at no cost; the silent-letter step below cannot
            // undercut that, since its cost is always above zero.
            if (i < letters && !word.at(i).isLetter() && best[i][j] < best[i + 1][j]) {
                best[i + 1][j] = best[i][j]; // spaces and hyphens between words
                step[i + 1][j] = {i, -1};
            }
            if (i < letters && best[i][j] + SilentCost(word.at(i)) < best[i + 1][j]) {
                best[i + 1][j] = best[i][j] + SilentCost(word.at(i));
                step[i + 1][j] = {i, -1};
            }
            // k = 0 lets the phone take no letters, at the empty-chunk price from Cost.
            for (int k = 0; j < count && k <= LongestSpelling && i + k <= letters; ++k) {
                const double cost = best[i][j] + Cost(phones.at(j), QStringView(word).mid(i, k));
                // Strictly less, so on a tie the path found first is kept.
                if (cost < best[i + k][j + 1]) {
                    best[i + k][j + 1] = cost;
                    step[i + k][j + 1] = {i, k};
                }
            }
        }
    }
    if (best[letters][count] == Impossible)
        return {};
    QVector<Span> spans(count);
    // Traced back from the last cell: a phone's step fills that phone's span and goes to its first
    // letter, while a silent step goes back one letter. For "three" with "TH R IY", "th", "r" and
    // "ee" cost 0, against 0.5 for "e" plus a silent e, so the spans are {0,2}, {2,1}, {3,2}.
    for (int i = letters, j = count; i > 0 || j > 0;) {
        const Span taken = step[i][j];
        if (taken.count >= 0) {
            spans[--j] = taken;
            i = taken.first;
        } else {
            i = taken.first;
        }
    }
    return spans;
}
