// A learner's kept review schedule: a genuine file made from a small history, changed where the
// fuzzer says (three bytes an edit: where, twice, and the new byte; a last lone byte cuts the file
// short), then sealed with a fingerprint that fits, so that what is tried is the reader behind the
// seal and the replay that follows it.
#include "FuzzInstall.h"

#include "core/Fingerprint.h"
#include "model/AnswerHistory.h"
#include "model/ReviewSchedule.h"
#include "model/ReviewSnapshot.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr qint64 Now = 1767528000;

QByteArray ReadRaw(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        abort();
    return file.readAll();
}

// The schedule's own file for the history, without its closing fingerprint.
QByteArray Genuine(const AnswerHistory& history, const QString& path) {
    ReviewSchedule schedule;
    QFile::remove(path);
    ReviewSnapshot::Build(schedule, history, Now, path);
    const QByteArray bytes = ReadRaw(path);
    return bytes.left(bytes.size() - 16);
}

QByteArray Edited(QByteArray bytes, const uint8_t* data, size_t size) {
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const auto at = static_cast<qsizetype>(((data[i] << 8) | data[i + 1]) % (bytes.size() + 1));
        if (at == bytes.size())
            bytes.append(static_cast<char>(data[i + 2]));
        else
            bytes[at] = static_cast<char>(data[i + 2]);
    }
    if (i < size)
        bytes.truncate(bytes.size() * data[i] / 256);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    install.WriteSmallHistory();
    AnswerHistory history;
    history.Load(1);
    const QString path = install.Path(QStringLiteral("usrdat/Review-1.idx"));
    static const QByteArray genuine = Genuine(history, path);
    const QByteArray payload = Edited(genuine, data, size);
    install.WriteRaw(QStringLiteral("usrdat/Review-1.idx"), payload + Fingerprint(payload));

    ReviewSchedule schedule;
    ReviewSnapshot::Build(schedule, history, Now, path);
    const qint64 today = ReviewSchedule::DayOf(Now);
    for (const QString& key : schedule.ReviewOn(today, 5, 50)) {
        if (std::find(history.Keys().begin(), history.Keys().end(), key) == history.Keys().end())
            abort();
    }
    if (schedule.DueCount(today) < 0)
        abort();
    return 0;
}
