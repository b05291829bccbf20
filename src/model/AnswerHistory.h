#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A learner's answers, one line each in usrdat/History-<ID>.txt: the time in seconds since 1970,
// the word key, the game mode and 1 (right) or 0 (wrong). Each answer is appended as one whole
// line, so a power cut can only cut the last line, which the reader then leaves out.
class AnswerHistory {
public:
    struct Answer {
        qint64 time;
        qint32 word; // index into Keys()
        qint16 mode;
        bool right;
    };

    static QString FilePath(qint16 userID);
    // Appends one answer; false when the learner's folder is missing or the write failed.
    static bool Append(qint16 userID, const QString& key, qint16 mode, bool right, qint64 time);

    // Reads a learner's file; a missing file is an empty history. Returns the number of lines
    // skipped as damaged (a cut-off last line is not counted: it is an answer never finished).
    int Load(qint16 userID);
    // Reads the bytes of a history file.
    int Parse(const QByteArray& bytes);

    const std::vector<Answer>& Answers() const { return answers; }
    const std::vector<QString>& Keys() const { return keys; }

private:
    // The index of a key, added when new: an open-addressing table, since this runs per line.
    qint32 KeyIndex(QByteArrayView key);
    void Grow();

    std::vector<Answer> answers;
    std::vector<QString> keys;
    std::vector<QByteArray> keyBytes;
    std::vector<qint32> table; // -1 when free; a power of two in size
};
