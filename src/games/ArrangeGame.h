#pragma once

#include "games/WordGame.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// The rules of arrange-the-letters (mode 5): the draw of the next word, the cells its letters
// are scattered to, the snap of a dropped letter, and whether the letters read the word in a row.
class ArrangeGame : public WordGame {
public:
    struct Letter {
        QRect place;
        QString text; // as shown: "_" stands for a space
    };

    // The grid of cells for letters of a size on a board of a size: one row and one column less
    // than fit, so that no letter touches the far edges.
    void SetGrid(const QSize& board, const QSize& letter);
    int Rows() const { return rows; }
    int Columns() const { return columns; }

    // Draws the next word to lay out. A word of one character counts right without being laid
    // out; one of more characters than the grid can scatter is skipped. False when none is left.
    bool DrawWord();
    // The spelling to arrange, cleaned as the data files clean text.
    const QString& Target() const { return target; }
    // The texts of letters 1..n: from the last character backwards, "_" for a space.
    QStringList LetterTexts() const;
    // A free cell for each letter, drawn at random.
    std::vector<int> DrawCells(int count) const;
    QPoint CellPlace(int cell, const QSize& letter) const;

    // The letter the dropped one lands directly behind: the first other letter left of it by
    // less than one and a half of that letter's widths, within half the dropped letter's height.
    // -1 for none.
    static int SnapTarget(const std::vector<QRect>& letters, int dropped);
    // In one row, spread between half and 1.3 times their total width, none on top of another.
    static bool IsComplete(const std::vector<QRect>& letters);
    static bool IsCorrectWord(const std::vector<Letter>& letters, const QString& target);

    // The hint shows the answer: a wrong answer.
    void RecordHint() { Record(2); }

private:
    QString target;
    int rows = 0;
    int columns = 0;
};
