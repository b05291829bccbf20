// Judges again the recordings a run of bench_listening kept, and prints every verdict that moved
// and, row by row, how many verdicts the row wants before and now:
//   replay_verdicts FOLDER [ROW-FILTER...]
#include "ReplayedVerdicts.h"

#include "listening/SpeechAudio.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>

#include <cstdio>

namespace {

// Counts per row: verdicts the row wants under the recorded outcome, under the new one, and all
// recordings of the row.
struct Tally {
    int before = 0, now = 0, all = 0;
};

// A file that cannot be opened yields empty samples, which are still passed to the judge.
QVector<qint16> SamplesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? SpeechAudio::FromWave(file.readAll()) : QVector<qint16>();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: replay_verdicts FOLDER [ROW-FILTER...]\n");
        return 2;
    }
    QString problem;
    const QVector<ReplayedVerdicts::Recording> recordings = ReplayedVerdicts::Read(args.at(1), args.mid(2), problem);
    // Exits with code 2 when verdicts.tsv cannot be read or the judge is not ready, printing the
    // read problem first when there is one.
    if (!problem.isEmpty() || !ReadAlongJudge::Shared().IsReady()) {
        std::fprintf(stderr, "replay_verdicts: %s\n", qPrintable(problem.isEmpty() ? ReadAlongJudge::Shared().Problem() : problem));
        return 2;
    }
    QMap<QString, Tally> rows;
    for (const ReplayedVerdicts::Recording& recording : recordings) {
        // Each recording is judged anew against its word and the other words stored with it.
        const ReadAlongJudge::Outcome now =
            ReadAlongJudge::Shared().Judge(SamplesOf(recording.file), recording.word, recording.others).outcome;
        Tally& tally = rows[recording.row];
        const bool wantedBefore = ReplayedVerdicts::Wanted(recording, recording.outcome);
        const bool wantedNow = ReplayedVerdicts::Wanted(recording, now);
        tally.before += wantedBefore ? 1 : 0;
        tally.now += wantedNow ? 1 : 0;
        ++tally.all;
        // Only changed verdicts are printed; the suffix is " (+)" when the change made the verdict
        // wanted, " (-)" when it made it unwanted, and empty when that stayed the same.
        if (now != recording.outcome)
            std::printf("%s %s \"%s\": %s -> %s%s\n", qPrintable(recording.file), qPrintable(recording.row),
                        qPrintable(recording.word), qPrintable(ReplayedVerdicts::Name(recording.outcome)),
                        qPrintable(ReplayedVerdicts::Name(now)), wantedNow == wantedBefore ? "" : wantedNow ? " (+)" : " (-)");
    }
    Tally total;
    // QMap iterates in key order, so the table is sorted by row name.
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        std::printf("%-36s %4d -> %4d of %d\n", qPrintable(row.key()), row->before, row->now, row->all);
        total.before += row->before;
        total.now += row->now;
        total.all += row->all;
    }
    // Totals add every row; for example rows of 3 -> 4 of 5 and 2 -> 1 of 2 give all 5 -> 5 of 7.
    std::printf("%-36s %4d -> %4d of %d\n", "all", total.before, total.now, total.all);
    return 0;
}
