#pragma once

#include <QPoint>

// How the card wall splits a unit into groups of 4, 6, 9 or 12 cards, and where each card of a
// group sits.
class WordGroups {
public:
    struct Layout {
        int cardWidth, cardHeight;
        int columns, rows;
        int leftMargin, columnStep;
        int topMargin, rowStep;
        double labelPoints;
    };

    static bool IsGroupSize(qint16 size);
    // The layout of a group size; 6's for any other.
    static const Layout& LayoutOf(qint16 size);

    // Groups of size over words.
    WordGroups(qint32 words, qint16 size);

    qint32 GroupCount() const { return groupCount; }
    qint32 LastGroupSize() const { return lastGroupSize; }
    // Cards in group g (from 1), and the unit position of its first word.
    qint32 SizeOf(qint32 group) const;
    qint32 FirstWordOf(qint32 group) const;
    // The top-left corner of card k (from 1) of a group.
    static QPoint CardPlace(const Layout& layout, int k);

private:
    qint16 size;
    qint32 groupCount = 0;
    qint32 lastGroupSize = 0;
};
