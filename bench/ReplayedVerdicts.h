#pragma once

#include "listening/ReadAlongJudge.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The recordings a run of bench_listening kept (PELLIMOR_BENCH_RECORDINGS), with the verdict each
// got then: judged again, they show in minutes what a change to the judge does to every row.
class ReplayedVerdicts {
public:
    struct Recording {
        QString file, row, word;
        QStringList others;
        ReadAlongJudge::Outcome outcome = ReadAlongJudge::Outcome::NotHeard;
    };

    static QString Name(ReadAlongJudge::Outcome outcome);
    // The recordings of the folder's verdicts.tsv whose row holds one of the filters (all when
    // there are none); empty with problem set when the file cannot be read.
    static QVector<Recording> Read(const QString& folder, const QStringList& filters, QString& problem);
    // Whether a verdict is the one the row wants: the word accepted where it was said (right_),
    // refused anywhere else, and in the order_ rows the verdict the recording got before.
    static bool Wanted(const Recording& recording, ReadAlongJudge::Outcome outcome);
};
