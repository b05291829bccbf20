/*
 * Reads back the verdicts.tsv that a bench_listening run kept, turning each five-field line into a
 * Recording. Outcomes are mapped to the names written there and back. Wanted turns a row's name
 * prefix into the verdict that row expects, which the replay tool counts before and after judging
 * again.
 */
#include "ReplayedVerdicts.h"

#include <QFile>

#include <algorithm>

namespace {

// The outcomes a name field can match; Read drops a line that names none of them.
constexpr ReadAlongJudge::Outcome Outcomes[] = {ReadAlongJudge::Outcome::Accepted, ReadAlongJudge::Outcome::Rejected,
                                                ReadAlongJudge::Outcome::NotHeard};

} // namespace

QString ReplayedVerdicts::Name(ReadAlongJudge::Outcome outcome) {
    switch (outcome) {
    case ReadAlongJudge::Outcome::Accepted:
        return QStringLiteral("accepted");
    case ReadAlongJudge::Outcome::Rejected:
        return QStringLiteral("rejected");
    case ReadAlongJudge::Outcome::NotHeard:
        // NotHeard falls through to the return after the switch, which also covers any value
        // outside the enum.
        break;
    }
    return QStringLiteral("not heard");
}

QVector<ReplayedVerdicts::Recording> ReplayedVerdicts::Read(const QString& folder, const QStringList& filters,
                                                            QString& problem) {
    QFile file(folder + QStringLiteral("/verdicts.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        problem = QStringLiteral("cannot read %1").arg(file.fileName());
        return {};
    }
    QVector<Recording> recordings;
    while (!file.atEnd()) {
        // chopped(1) drops the newline; fields are file, row, word, the other words joined by '|',
        // and the outcome name.
        const QStringList fields = QString::fromUtf8(file.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (fields.size() != 5)
            continue;
        // A filter matches as a substring anywhere in the row name, not only as a prefix.
        const bool wanted = filters.isEmpty() || std::any_of(filters.begin(), filters.end(), [&fields](const QString& f) {
                                return fields.at(1).contains(f);
                            });
        const auto* named = std::find_if(std::begin(Outcomes), std::end(Outcomes),
                                         [&fields](ReadAlongJudge::Outcome o) { return Name(o) == fields.at(4); });
        if (wanted && named != std::end(Outcomes))
            recordings.push_back({fields.at(0), fields.at(1), fields.at(2),
                                  fields.at(3).split(QLatin1Char('|'), Qt::SkipEmptyParts), *named});
    }
    return recordings;
}

bool ReplayedVerdicts::Wanted(const Recording& recording, ReadAlongJudge::Outcome outcome) {
    // order_ is checked before right_, so in an order_ row the target is the recorded verdict,
    // whatever it was.
    if (recording.row.startsWith(QStringLiteral("order_")))
        return outcome == recording.outcome;
    const bool accepted = outcome == ReadAlongJudge::Outcome::Accepted;
    // Example: in a right_ row NotHeard is unwanted; in any other non-order_ row both Rejected and
    // NotHeard are wanted.
    return recording.row.startsWith(QStringLiteral("right_")) ? accepted : !accepted;
}
