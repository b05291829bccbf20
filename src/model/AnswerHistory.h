#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class QFile;

// A learner's answers, one line each in usrdat/History-<ID>.txt: the time in seconds since 1970,
// the word key, the game mode and 1 (right) or 0 (wrong). Each answer is appended as one whole
// line, so a power cut can only cut the last line, which the reader then leaves out. Years of
// answers load in the time it takes to read them: usrdat/History-<ID>.idx keeps what the lines
// up to some point said, and only the lines after it are parsed; it is made again whenever the
// text before that point is not what it was.
class AnswerHistory {
public:
    // Eight bytes: years of answers stay small in memory and in the snapshot.
    struct Answer {
        // Left uninitialised: a snapshot's answers are read straight over them.
        Answer() {}
        Answer(qint64 time, qint32 word, qint16 mode, bool right)
            : time(static_cast<quint32>(time)), word(static_cast<quint16>(word)), mode(static_cast<qint8>(mode)),
              right(right) {}
        quint32 time; // seconds since 1970, which fit until 2106
        quint16 word; // index into Keys(); a dictionary holds fewer words than this counts
        qint8 mode;
        bool right;
    };
    static constexpr qint32 MaxKeys = 65535;

    static QString FilePath(qint16 userID);
    // Appends one answer; false when the learner's folder is missing or the write failed.
    static bool Append(qint16 userID, const QString& key, qint16 mode, bool right, qint64 time);

    // Reads a learner's file; a missing file is an empty history. Returns the number of lines
    // skipped as damaged (a cut-off last line is not counted: it is an answer never finished).
    int Load(qint16 userID);
    // Reads the bytes of a history file.
    int Parse(const QByteArray& bytes);
    static QString SnapshotPath(qint16 userID);

    const std::vector<Answer>& Answers() const { return answers; }
    const std::vector<QString>& Keys() const { return keys; }

private:
    // Parses whole lines from p; returns the bytes taken (up to the last line break).
    qint64 ParseLines(const char* p, const char* end);
    void Clear();
    // Takes the state a snapshot kept when it still matches the text file; its offset, or -1.
    qint64 TakeSnapshot(const QString& path, QFile& text);
    void WriteSnapshot(const QString& path, QFile& text, qint64 offset) const;
    // The index of a key, added when new (-1 past MaxKeys): an open-addressing table, since this
    // runs per line.
    qint32 KeyIndex(QByteArrayView key);
    void Grow();

    std::vector<Answer> answers;
    std::vector<QString> keys;
    std::vector<QByteArray> keyBytes;
    std::vector<qint32> table; // -1 when free; a power of two in size
    int damaged = 0;
};
