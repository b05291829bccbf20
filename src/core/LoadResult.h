#pragma once

#include <QList>
#include <QString>

// What a loader reports about one file: whether it loaded, and each fault it found, with its
// line and why. A fault the loader worked around leaves the file loaded but not clean. Data
// classes return it; screens and the command-line tools turn it into their messages.
class LoadResult {
public:
    struct Fault {
        qint32 line; // 1-based; 0 when the fault is not on one line (a short file)
        QString reason;
    };

    static LoadResult Success(const QString& file);
    // A file that is not there: nothing to load, and nothing damaged either.
    static LoadResult Missing(const QString& file);
    // A file that could not be read: Missing when it is not there, else why it could not be read.
    static LoadResult NotRead(const QString& file);
    static LoadResult Failure(const QString& file, qint32 line, const QString& reason);
    // The usual faults of a data file's first lines.
    static LoadResult Unreadable(const QString& file);
    static LoadResult TooShort(const QString& file, qint32 lines, qint32 needed);
    static LoadResult WrongFirstLine(const QString& file, const QString& expected);

    // Notes a fault that the loader worked around.
    void AddFault(qint32 line, const QString& reason);
    // The file went through a text conversion that was undone before reading.
    void AddTextConversionFault();

    bool Succeeded() const { return ok; }
    explicit operator bool() const { return ok; }
    bool IsClean() const { return ok && faults.isEmpty(); }
    bool IsMissing() const { return missing; }
    // The file is there but nothing of it could be read (no right to read it, a folder in its
    // place): there are no bytes to keep, and nothing may be written over it.
    bool IsUnreadable() const { return unreadable; }
    // The file is there but did not load cleanly: its bytes are worth keeping.
    bool IsDamaged() const { return !missing && !IsClean(); }

    const QString& File() const { return file; }
    const QList<Fault>& Faults() const { return faults; }
    // The first fault's line and reason.
    qint32 Line() const { return faults.isEmpty() ? 0 : faults.first().line; }
    QString Reason() const { return faults.isEmpty() ? QString() : faults.first().reason; }
    // One line per fault, "file，第 n 行：reason", in the program's language; empty when clean.
    QString Describe() const;
    static QString Describe(const QString& file, const Fault& fault);

private:
    bool ok = true;
    bool missing = false;
    bool unreadable = false;
    QString file;
    QList<Fault> faults;
};
