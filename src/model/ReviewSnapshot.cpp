#include "model/ReviewSnapshot.h"

#include "core/DataPaths.h"
#include "core/Fingerprint.h"
#include "core/ModuleCrpt.h"
#include "model/AnswerHistory.h"
#include "model/ReviewSchedule.h"

#include <QDataStream>
#include <QFile>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 Mark = 0x50525331; // "PRS1"
constexpr qsizetype PrintSize = 16; // a fingerprint's hex digits, closing the file

// The answers as they lie in memory: their bytes tell whether they are the ones replayed before.
QByteArray AnswersFingerprint(const AnswerHistory& history, size_t count) {
    return Fingerprint(QByteArrayView(reinterpret_cast<const char*>(history.Answers().data()),
                                      static_cast<qsizetype>(count * sizeof(AnswerHistory::Answer))));
}

bool Sane(const ReviewSchedule::Memory& m) {
    const bool answered = m.lastDay >= 0;
    return std::isfinite(m.stability) && std::isfinite(m.difficulty) && m.lastDay >= -1 && m.dueDay >= -1 &&
           (!answered || (m.stability > 0 && m.difficulty >= 1 && m.difficulty <= 10 && m.dueDay > m.lastDay));
}

// The first keys of the history are the kept ones, in their order.
bool SameKeys(const QStringList& kept, const AnswerHistory& history) {
    if (static_cast<size_t>(kept.size()) > history.Keys().size())
        return false;
    for (qsizetype k = 0; k < kept.size(); ++k) {
        if (kept.at(k) != history.Keys()[static_cast<size_t>(k)])
            return false;
    }
    return true;
}

// The kept keys, written as a QStringList; a count no history could hold is refused before a
// list that long is made.
bool ReadKeys(QDataStream& in, const AnswerHistory& history, QStringList& keys) {
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > history.Keys().size())
        return false;
    for (quint32 k = 0; k < count && in.status() == QDataStream::Ok; ++k)
        in >> keys.emplace_back();
    return in.status() == QDataStream::Ok;
}

// Whether any of the answers from..to-1 was stamped after now: the clock moved it then, and a
// later clock may believe it.
bool AheadOfClock(const AnswerHistory& history, size_t from, size_t to, qint64 now) {
    const auto& answers = history.Answers();
    for (size_t i = from; i < to; ++i) {
        if (static_cast<qint64>(answers[i].time) > now)
            return true;
    }
    return false;
}

} // namespace

QString ReviewSnapshot::PathOf(qint16 userID) {
    return DataPaths::DataPath(QStringLiteral("/usrdat/Review-%1.idx").arg(userID));
}

void ReviewSnapshot::Build(ReviewSchedule& schedule, const AnswerHistory& history, qint64 now, const QString& path) {
    size_t kept = 0;
    if (Restore(schedule, history, now, path)) {
        kept = schedule.replayed;
        schedule.Extend(history, now);
    } else {
        schedule.Build(history, now);
    }
    if (schedule.replayed > kept && !AheadOfClock(history, kept, schedule.replayed, now))
        Save(schedule, history, path);
}

// The file: a mark, the zone, the answers replayed and their fingerprint, the last believed
// stamp, the learner's scale, the keys and each word's memory; then the fingerprint of all that.
void ReviewSnapshot::Save(const ReviewSchedule& schedule, const AnswerHistory& history, const QString& path) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << Mark << QTimeZone::systemTimeZoneId() << quint64(schedule.replayed)
        << AnswersFingerprint(history, schedule.replayed) << schedule.lastBelieved << schedule.learner.logScale
        << schedule.keys << quint32(schedule.words.size());
    for (const ReviewSchedule::Memory& m : schedule.words)
        out << m.stability << m.difficulty << m.lastDay << m.dueDay;
    ModuleCrpt::WriteFileBytes(path, bytes + Fingerprint(bytes));
}

bool ReviewSnapshot::Restore(ReviewSchedule& schedule, const AnswerHistory& history, qint64 now, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Damage never reaches the reader: the closing fingerprint is checked first.
    const QByteArray bytes = file.readAll();
    const qsizetype payload = bytes.size() - PrintSize;
    if (payload < 0 || bytes.mid(payload) != Fingerprint(QByteArrayView(bytes).first(payload)))
        return false;
    QDataStream in(bytes.left(payload));
    quint32 mark = 0, wordCount = 0;
    QByteArray zone;
    quint64 replayed = 0;
    QByteArray answersPrint;
    ReviewSchedule kept;
    in >> mark >> zone >> replayed >> answersPrint >> kept.lastBelieved >> kept.learner.logScale;
    if (!ReadKeys(in, history, kept.keys))
        return false;
    in >> wordCount;
    if (in.status() != QDataStream::Ok || mark != Mark || zone != QTimeZone::systemTimeZoneId() ||
        replayed > history.Answers().size() || !std::isfinite(kept.learner.logScale) ||
        wordCount != static_cast<quint32>(kept.keys.size()) || !SameKeys(kept.keys, history) ||
        answersPrint != AnswersFingerprint(history, replayed) || AheadOfClock(history, 0, replayed, now))
        return false;
    kept.words.resize(wordCount);
    for (ReviewSchedule::Memory& m : kept.words)
        in >> m.stability >> m.difficulty >> m.lastDay >> m.dueDay;
    if (in.status() != QDataStream::Ok || !in.atEnd() || !std::all_of(kept.words.begin(), kept.words.end(), Sane))
        return false;
    kept.replayed = replayed;
    schedule = std::move(kept);
    return true;
}
