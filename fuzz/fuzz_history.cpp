// A learner's history snapshot: a header that fits the text, then whatever the fuzzer says. What
// loads names only keys it has, and the schedule and the curve take it.
#include "FuzzInstall.h"

#include "model/AnswerHistory.h"
#include "model/LearningCurve.h"
#include "model/ReviewSchedule.h"

#include <QDataStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    install.WriteSmallHistory();
    QByteArray snapshot;
    QDataStream header(&snapshot, QIODevice::WriteOnly);
    const QByteArray text = FuzzInstall::SmallHistory();
    header << quint32(0x50485331) << quint32(sizeof(AnswerHistory::Answer)) << qint64(text.size()) << text.right(64);
    snapshot.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    install.WriteRaw(QStringLiteral("usrdat/History-1.idx"), snapshot);

    AnswerHistory loaded;
    loaded.Load(1);
    for (const AnswerHistory::Answer& answer : loaded.Answers()) {
        if (answer.word >= loaded.Keys().size() || answer.mode < 0)
            abort();
    }
    ReviewSchedule schedule;
    schedule.Build(loaded, 1767528000);
    LearningCurve curve;
    curve.Build(loaded, 1767528000);
    return 0;
}
