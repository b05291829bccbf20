/*
 * Game rules for rebuilding a word from scattered letter tiles on a grid of cells. SetGrid sizes
 * the grid and DrawWord picks a word that fits. LetterTexts, DrawCells and CellPlace give the
 * tiles and their places, and SnapTarget, IsComplete and IsCorrectWord judge where the player
 * dropped them.
 */
#include "games/ArrangeGame.h"

#include "core/ModulePubFunc.h"
#include "core/RandomSource.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"

#include <algorithm>
#include <cmath>

void ArrangeGame::SetGrid(const QSize& board, const QSize& letter) {
    // One letter size is kept free as a margin: a 400 by 300 board with 40 by 50 letters gives 5
    // rows and 9 columns, and a zero letter size gives an empty grid.
    rows = letter.height() > 0 ? board.height() / letter.height() - 1 : 0;
    columns = letter.width() > 0 ? board.width() / letter.width() - 1 : 0;
}

bool ArrangeGame::DrawWord() {
    while (DrawNext() >= 0) {
        target = ModulePubFunc::CleanText(asked->UserEn);
        // Every letter needs a cell of its own, and the redraws never reach the last cell.
        const bool fits = target.size() <= static_cast<qsizetype>(rows) * columns - 1;
        // One-letter words count as right without being played, and words too long for the grid
        // are skipped; the loop ends when DrawNext returns a negative.
        if (asked->English.size() == 1)
            RecordRight();
        else if (!fits)
            SkipAsked();
        else
            return true;
    }
    return false;
}

QStringList ArrangeGame::LetterTexts() const {
    QStringList texts;
    for (qsizetype i = target.size() - 1; i >= 0; --i)
        texts << (target.at(i) == QLatin1Char(' ') ? QStringLiteral("_") : QString(target.at(i)));
    return texts;
}

std::vector<int> ArrangeGame::DrawCells(int count) const {
    RandomSource& random = RandomSource::Instance();
    random.ReseedFromClock();
    const int cells = rows * columns;
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
        int cell = static_cast<int>(random.Next() * (cells - 1) + 1);
        while (std::find(drawn.begin(), drawn.end(), cell) != drawn.end())
            cell = static_cast<int>(random.Next() * (cells - 1));
        drawn.push_back(cell);
    }
    return drawn;
}

QPoint ArrangeGame::CellPlace(int cell, const QSize& letter) const {
    // The +1 matches the margin SetGrid leaves: with 9 columns, cell 12 sits at column 3, row 1,
    // and is placed at 4 letter widths and 2 letter heights.
    return {(cell % columns + 1) * letter.width(), (cell / columns + 1) * letter.height()};
}

int ArrangeGame::SnapTarget(const std::vector<QRect>& letters, int dropped) {
    // Example: a dropped tile at left 100, top 50, height 40 (a = 20) snaps to a tile at left 70,
    // width 30, top 60, since the gap of 30 is under 45 and the tops differ by 10.
    const QRect& d = letters.at(static_cast<size_t>(dropped));
    const int a = qRound(d.height() / 2.0);
    for (int m = 0; m < static_cast<int>(letters.size()); ++m) {
        const QRect& other = letters.at(static_cast<size_t>(m));
        const int gap = d.left() - other.left();
        if (m != dropped && gap > 0 && other.width() * 1.5 > gap && std::abs(d.top() - other.top()) < a)
            return m;
    }
    return -1;
}

bool ArrangeGame::IsComplete(const std::vector<QRect>& letters) {
    if (letters.empty())
        return false;
    int total = 0;
    int leftmost = letters.front().left();
    int rightmost = leftmost;
    int highest = letters.front().top();
    int lowest = highest;
    for (const QRect& r : letters) {
        total += r.width();
        leftmost = std::min(leftmost, r.left());
        rightmost = std::max(rightmost, r.left());
        highest = std::min(highest, r.top());
        lowest = std::max(lowest, r.top());
    }
    const int spread = rightmost - leftmost;
    // Example: three 20-wide tiles at left 0, 20 and 40 give a total of 60 and a spread of 40,
    // inside 30 to 78. A lone tile always fails, since its spread of 0 is under half its width.
    if (spread < 0.5 * total || spread > 1.3 * total)
        return false;
    if (lowest - highest > letters.front().height() / 2.0)
        return false;
    for (size_t i = 0; i < letters.size(); ++i) {
        for (size_t j = 0; j < letters.size(); ++j) {
            if (i != j && std::abs(letters[i].left() - letters[j].left()) < letters[i].width() / 4.0)
                return false;
        }
    }
    return true;
}

bool ArrangeGame::IsCorrectWord(const std::vector<Letter>& letters, const QString& target) {
    std::vector<size_t> order(letters.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Left to right; on equal left edges the lower index first.
    std::stable_sort(order.begin(), order.end(), [&letters](size_t a, size_t b) {
        return letters[a].place.left() < letters[b].place.left();
    });
    QString read;
    for (size_t i : order)
        read += letters[i].text == QLatin1String("_") ? QStringLiteral(" ") : letters[i].text;
    return read == target;
}

