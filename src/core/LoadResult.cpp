#include "core/LoadResult.h"

#include <QDir>

LoadResult LoadResult::Failure(const QString& file, qint32 line, const QString& reason) {
    LoadResult result;
    result.ok = false;
    result.file = file;
    result.line = line;
    result.reason = reason;
    return result;
}

LoadResult LoadResult::Unreadable(const QString& file) {
    return Failure(file, 0, QStringLiteral("文件不存在或无法读取"));
}

LoadResult LoadResult::TooShort(const QString& file, qint32 lines, qint32 needed) {
    return Failure(file, 0, QStringLiteral("文件只有 %1 行，至少需要 %2 行").arg(lines).arg(needed));
}

LoadResult LoadResult::WrongFirstLine(const QString& file, const QString& expected) {
    return Failure(file, 1, QStringLiteral("第一行应为“%1”").arg(expected));
}

QString LoadResult::Describe() const {
    if (ok)
        return QString();
    const QString where = QDir::toNativeSeparators(file);
    if (line > 0)
        return QStringLiteral("%1，第 %2 行：%3").arg(where).arg(line).arg(reason);
    return QStringLiteral("%1：%2").arg(where, reason);
}
