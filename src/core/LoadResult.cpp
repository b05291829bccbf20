/*
 * Builds LoadResult values through named constructors that all start from Success; the failure
 * constructors then clear ok and add one fault. NotRead inspects the file where a reader would
 * find it, through the user-folder redirect. This tells a missing file from an empty one, and both
 * from a file that exists but cannot be read. Describe turns each fault into one line, using
 * native separators and showing a line number only when it is above zero.
 */
#include "core/LoadResult.h"

#include "core/DataPaths.h"
#include "core/ModulePubFunc.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

LoadResult LoadResult::Success(const QString& file) {
    LoadResult result;
    result.file = file;
    return result;
}

LoadResult LoadResult::Missing(const QString& file) {
    // Missing goes through Failure, so ok is false and a fault is recorded; the flag lets
    // IsDamaged treat the file as holding nothing to keep.
    LoadResult result = Failure(file, 0, QStringLiteral("文件不存在"));
    result.missing = true;
    return result;
}

LoadResult LoadResult::NotRead(const QString& file) {
    // This is the same path a data reader opens, so the check sees the user folder's copy when
    // there is one.
    const QFileInfo info(ModulePubFunc::ResolvePath(DataPaths::ForReading(file)));
    if (!info.exists())
        return Missing(file);
    // An empty file is reported without the unreadable flag, so it is not treated as a file that
    // must not be written over.
    if (info.isFile() && info.size() == 0)
        return Failure(file, 0, QStringLiteral("文件是空的"));
    // The checks run in order: a folder, then another non-regular entry, then no read permission,
    // and otherwise a general reason for a file that exists but still failed to read.
    LoadResult result = Failure(file, 0, info.isDir()         ? QStringLiteral("这里是一个文件夹，不是文件")
                                         : !info.isFile()     ? QStringLiteral("这不是一个普通文件")
                                         : !info.isReadable() ? QStringLiteral("没有读取这个文件的权限")
                                                              : QStringLiteral("文件无法读取"));
    result.unreadable = true;
    return result;
}

LoadResult LoadResult::Failure(const QString& file, qint32 line, const QString& reason) {
    // Starting from Success sets the file name, which Describe prints before every fault.
    LoadResult result = Success(file);
    result.ok = false;
    result.AddFault(line, reason);
    return result;
}

LoadResult LoadResult::Unreadable(const QString& file) {
    return Failure(file, 0, QStringLiteral("文件为空或无法读取"));
}

LoadResult LoadResult::TooShort(const QString& file, qint32 lines, qint32 needed) {
    return Failure(file, 0, QStringLiteral("文件只有 %1 行，至少需要 %2 行").arg(lines).arg(needed));
}

LoadResult LoadResult::WrongFirstLine(const QString& file, const QString& expected) {
    return Failure(file, 1, QStringLiteral("第一行应为“%1”").arg(expected));
}

void LoadResult::AddFault(qint32 line, const QString& reason) {
    faults.push_back({line, reason});
}

void LoadResult::AddTextConversionFault() {
    AddFault(0, QStringLiteral("文件经过了文本转换（每个换行字节前多了回车），已还原后读出"));
}

QString LoadResult::Describe(const QString& file, const Fault& fault) {
    const QString where = QDir::toNativeSeparators(file);
    if (fault.line > 0)
        return QStringLiteral("%1，第 %2 行：%3").arg(where).arg(fault.line).arg(fault.reason);
    return QStringLiteral("%1：%2").arg(where, fault.reason);
}

QString LoadResult::Describe() const {
    QStringList lines;
    for (const Fault& fault : faults)
        lines << Describe(file, fault);
    return lines.join(QLatin1Char('\n'));
}
