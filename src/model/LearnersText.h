#pragma once

#include "core/LoadResult.h"

#include <QList>
#include <QString>
#include <QStringList>

// The lines of the learners file, three per learner: "@ursid - " and the ID, the nickname, the
// feature numbers. Damage that took line breaks with it would shift every later learner's lines:
// the reader starts each learner at its ID line instead, and splits a line that took in the next.
namespace LearnersText {

extern const QString IdPrefix;

struct Entry {
    qint32 line = 0; // the file's line of the ID line, 1-based
    QString idLine;
    QString name;
    QString feature;
    bool complete = false; // the name and the feature line were there
};

// The learners' entries in the file's order; each line break found lost is a fault.
QList<Entry> ReadEntries(const QStringList& lines, LoadResult& result);

// A nickname as it can be stored and read back the same: it neither holds the ID lines' mark nor
// ends in numbers joined by "-" like the feature line, which the reader would split off.
QString StorableName(const QString& name);

} // namespace LearnersText
