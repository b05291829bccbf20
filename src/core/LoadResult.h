#pragma once

#include <QString>

// What a loader reports: success, or which file failed, on which line, and why. Data classes
// return it; screens and the command-line tools turn it into their messages.
class LoadResult {
public:
    static LoadResult Success() { return LoadResult(); }
    // line is 1-based; 0 when the fault is not on one line (a missing file, a short file).
    static LoadResult Failure(const QString& file, qint32 line, const QString& reason);
    // The usual faults of a data file's first lines.
    static LoadResult Unreadable(const QString& file);
    static LoadResult TooShort(const QString& file, qint32 lines, qint32 needed);
    static LoadResult WrongFirstLine(const QString& file, const QString& expected);

    bool Succeeded() const { return ok; }
    explicit operator bool() const { return ok; }

    const QString& File() const { return file; }
    qint32 Line() const { return line; }
    const QString& Reason() const { return reason; }
    // "file, line n: reason" in the program's language; empty on success.
    QString Describe() const;

private:
    bool ok = true;
    QString file;
    qint32 line = 0;
    QString reason;
};
