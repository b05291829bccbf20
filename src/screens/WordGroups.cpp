/*
 * Splits a unit's word count into groups of a fixed size and maps card numbers to positions on the
 * wall. It uses a table of four supported group sizes, each with its card layout.
 */
#include "screens/WordGroups.h"

namespace {

struct SizedLayout {
    qint16 size;
    WordGroups::Layout layout;
};

const SizedLayout Layouts[] = {
    {4, {320, 200, 2, 2, 120, 440, 40, 300, 24}},
    {6, {240, 150, 3, 2, 60, 320, 80, 280, 24}},
    {9, {240, 150, 3, 3, 60, 320, 30, 200, 18}},
    {12, {192, 120, 4, 3, 47, 238, 30, 200, 18}},
};

} // namespace

bool WordGroups::IsGroupSize(qint16 size) {
    for (const SizedLayout& row : Layouts) {
        if (row.size == size)
            return true;
    }
    return false;
}

const WordGroups::Layout& WordGroups::LayoutOf(qint16 size) {
    for (const SizedLayout& row : Layouts) {
        if (row.size == size)
            return row.layout;
    }
    return Layouts[1].layout;
}

// e.g. 14 words in groups of 4 give 3 full groups and a last group of 2, so groupCount is 4; 12
// words give 3 groups, with lastGroupSize 4.
WordGroups::WordGroups(qint32 words, qint16 groupSize) : size(groupSize) {
    groupCount = words / size;
    lastGroupSize = size;
    if (words % size != 0) {
        lastGroupSize = words % size;
        ++groupCount;
    }
}

qint32 WordGroups::SizeOf(qint32 group) const {
    // Groups before the last are full; the last group, or any number past it, gets lastGroupSize.
    return group < groupCount ? size : lastGroupSize;
}

qint32 WordGroups::FirstWordOf(qint32 group) const {
    return (group - 1) * size;
}

QPoint WordGroups::CardPlace(const Layout& layout, int k) {
    // k counts from 1 in row-major order; with 3 columns, card 5 is at row 1, column 1.
    const int row = (k - 1) / layout.columns;
    const int column = (k - 1) % layout.columns;
    return {column * layout.columnStep + layout.leftMargin, row * layout.rowStep + layout.topMargin};
}
