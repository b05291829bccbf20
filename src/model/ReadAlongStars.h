#pragma once

#include "core/LoadResult.h"

#include <QMap>
#include <QString>

#include <array>

// A learner's best read-along result per word, in usrdat/ReadAlong-<ID>.txt: one line per word,
// the stars (1 to 3), a space and the word key ("3 get up"). A damaged line is skipped, and so is
// a last line without its line break (cut off), so a damaged file costs only its damaged words.
class ReadAlongStars {
public:
    static constexpr int MaxStars = 3;

    static QString FilePath(qint16 userID);

    // Reads a learner's file; a missing file holds no stars. Each skipped line is a fault.
    LoadResult Load(qint16 userID);
    // Reads the text of such a file; file names the faults.
    LoadResult Parse(const QString& text, const QString& file);
    // Replaces the file whole; false when nothing was written (no stars, or the write failed).
    bool Save(qint16 userID) const;
    QString Text() const;

    // Keeps a result when it beats the word's best; whether it did.
    bool Keep(const QString& key, int stars);
    // The word's best, 0 when it has none.
    int Stars(const QString& key) const;
    // How many words have 1, 2 and 3 stars (index 0 is unused).
    std::array<int, MaxStars + 1> Counts() const;

private:
    QMap<QString, int> best;
};
