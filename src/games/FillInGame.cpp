/*
 * Keeps the state of one fill-in word: its spelling, which positions are still blank, and the
 * blank being asked with its four letter choices. DrawWord resets the asked position and draws new
 * blanks. AskNextBlank then picks the leftmost blank and draws its choices, and FillAsked clears
 * that blank. Repeating ask and fill therefore walks the blanks left to right until AskNextBlank
 * returns -1.
 */
#include "games/FillInGame.h"

#include "core/RandomSource.h"
#include "model/CWord.h"

#include <algorithm>

bool FillInGame::DrawWord() {
    // Reset first, so a failed draw leaves no stale blank for FillAsked to clear.
    position = -1;
    if (DrawNext() < 0)
        return false;
    spelling = asked->UserEn;
    blanks = DrawBlanks(spelling);
    return true;
}

QString FillInGame::Shown(int p) const {
    if (p < 0 || p >= spelling.size())
        return QString();
    return blanks[static_cast<size_t>(p)] ? QStringLiteral("_") : QString(spelling.at(p));
}

int FillInGame::AskNextBlank() {
    const auto blank = std::find(blanks.begin(), blanks.end(), true);
    position = blank == blanks.end() ? -1 : static_cast<int>(blank - blanks.begin());
    if (position < 0)
        return -1;
    target = spelling.at(position);
    choices = DrawChoices(target);
    return position;
}

void FillInGame::FillAsked() {
    if (position >= 0)
        blanks[static_cast<size_t>(position)] = false;
}

std::vector<bool> FillInGame::DrawBlanks(const QString& spelling) {
    RandomSource& random = RandomSource::Instance();
    std::vector<bool> blanks(static_cast<size_t>(spelling.size()), false);
    int blanked = 0;
    // The last character stays out of the loop; for example, "cat" gives positions 0 and 1 a
    // chance, and blanks position 2 only if neither was drawn.
    for (qsizetype p = 0; p + 1 < spelling.size(); ++p) {
        const QChar c = spelling.at(p);
        if (c == QLatin1Char('\'') || c == QLatin1Char(' '))
            continue;
        if (random.Below(2) == 0 && blanked < MostBlanks) {
            blanks[static_cast<size_t>(p)] = true;
            ++blanked;
        }
    }
    // An empty spelling keeps an empty vector, so AskNextBlank finds nothing to ask.
    if (blanked == 0 && !blanks.empty())
        blanks.back() = true;
    return blanks;
}

std::array<QChar, FillInGame::ChoiceCount> FillInGame::DrawChoices(QChar target) {
    RandomSource& random = RandomSource::Instance();
    random.ReseedFromClock();
    // Any code unit at or above 'a' gets lower-case choices, and everything else gets upper-case
    // ones; for example, 'M' draws from 'A' to 'Z'.
    const char16_t base = target.unicode() >= u'a' ? u'a' : u'A';
    std::array<QChar, ChoiceCount> choices{};
    for (int i = 0; i < ChoiceCount; ++i) {
        QChar letter;
        do {
            letter = QChar(static_cast<char16_t>(base + random.Below(26)));
        } while (std::find(choices.begin(), choices.begin() + i, letter) != choices.begin() + i ||
                 letter.toUpper() == target.toUpper());
        choices[static_cast<size_t>(i)] = letter;
    }
    choices[static_cast<size_t>(random.Below(ChoiceCount))] = target;
    return choices;
}
