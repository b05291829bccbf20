#pragma once

#include "core/LoadResult.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <vector>

class CWordBank;
class CSeries;

// Walks the lines of a word bank file after its header and adds every course block to the bank.
// Damage costs only the lines it hits: reading goes on at the next line that starts a course,
// textbook or unit, and every line skipped or block cut short is a fault.
class WordBankReader {
public:
    // plainBytes, when given, are the unscrambled bytes the lines were decoded from: a course read
    // without any change keeps its content's bytes.
    WordBankReader(const QStringList& lines, CWordBank& bank, LoadResult& result,
                   const QByteArray& plainBytes = QByteArray());

    // Reads from the line at index first; progress gets the number of courses read so far.
    void Read(qsizetype first, const std::function<void(qint32)>& progress);

private:
    struct Header {
        QString name;
        QString desc;
        QString idLine;
    };

    QString Line(qsizetype index) const;
    void ReadBlock();
    void ReadContentWithoutBlock();
    struct Content {
        qsizetype end = 0; // one past the last content line
        bool asInFile = true; // every line is stored as the file has it
        QString mended; // the content text, once a line is stored otherwise
        std::vector<qsizetype> splitLines; // content lines added by splitting a file line
    };
    // The content lines from i up to the block's end line; a fault names a block that never ends.
    void ReadContent(const QString& courseName, qint32 blockLine, Content& content);
    // Lines from .. to-1, each after a line break, as a course's content text holds them.
    QString JoinedLines(qsizetype from, qsizetype to) const;
    void FindLineEnds();
    // Notes damage a line shows before any dictionary is asked; returns the line to store, which
    // for damaged status lines is the lines they are read as.
    QString CheckContentLine(const QString& line);
    void AddCourse(const Header& header, qint32 blockLine);
    // A damaged "{SERIES}" line may leave its name, description and ID among the skipped lines.
    bool TakeHeaderFromSkipped(Header& header);
    void Skip();
    void ReportSkipped();
    void NoteLineAfterEnd();

    const QStringList& lines;
    CWordBank& bank;
    LoadResult& result;
    const QByteArray bytes;
    std::vector<qsizetype> lineEnds; // the index of each line's closing LF in bytes; empty when unknown
    std::function<void(qint32)> progress;
    qsizetype i = 0;
    qint32 courses = 0;
    qsizetype skippedFrom = -1; // the first of the lines skipped since the last block, or -1
    qsizetype skippedTo = -1;
    // Where in a course's content the next line stands.
    enum class Place { Name, Status, Word };
    Place place = Place::Word;
    int statusLinesLeft = 0;
    qsizetype endLine = -1; // the index of the last "{END}" line seen, while nothing follows it
};
