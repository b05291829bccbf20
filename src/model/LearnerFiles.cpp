#include "model/LearnerFiles.h"

#include "core/DataBackup.h"
#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "model/AnswerHistory.h"
#include "model/ModuleDB2.h"
#include "model/ReadAlongStars.h"

#include <QFileInfo>

namespace LearnerFiles {

namespace {

LoadResult HistoryResult(const QString& path, int damaged) {
    if (ModulePubFunc::FileExists(path) && !QFileInfo(ModulePubFunc::ResolvePath(DataPaths::ForReading(path))).isReadable())
        return LoadResult::NotRead(path);
    LoadResult result = LoadResult::Success(path);
    if (damaged > 0)
        result.AddFault(0, QStringLiteral("%1 行答题记录已损坏，读时跳过").arg(damaged));
    return result;
}

// The history as its lines say it, without the damaged ones.
QByteArray HistoryText(const AnswerHistory& history) {
    QByteArray text;
    for (const AnswerHistory::Answer& a : history.Answers())
        text += QByteArray::number(a.time) + ' ' + history.Keys().at(a.word).toUtf8() + ' ' +
                QByteArray::number(a.mode) + ' ' + (a.right ? '1' : '0') + '\n';
    return text;
}

// Whether a damaged file's bytes are kept, so that it may be written again.
bool Kept(const LoadResult& result) {
    ModuleDB2::NoteDamagedFile(result);
    return result.IsDamaged() && !result.IsUnreadable() && !DataBackup::KeptCopy(result.File()).isEmpty();
}

} // namespace

LoadResult CheckHistory(qint16 userID) {
    AnswerHistory history;
    const int damaged = history.Load(userID);
    return HistoryResult(AnswerHistory::FilePath(userID), damaged);
}

LoadResult CheckReadAlong(qint16 userID) {
    ReadAlongStars stars;
    return stars.Load(userID);
}

void KeepAndMend(qint16 userID) {
    AnswerHistory history;
    const int damaged = history.Load(userID);
    if (Kept(HistoryResult(AnswerHistory::FilePath(userID), damaged))) {
        // The snapshot describes the old text; it is made again from the new one.
        ModulePubFunc::DeleteFileIfExists(AnswerHistory::SnapshotPath(userID));
        ModuleCrpt::WriteFileBytes(AnswerHistory::FilePath(userID), HistoryText(history));
    }
    ReadAlongStars stars;
    if (Kept(stars.Load(userID)))
        stars.Save(userID);
}

} // namespace LearnerFiles
