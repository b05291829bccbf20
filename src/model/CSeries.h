#pragma once

#include "core/LoadResult.h"
#include "model/ClassBook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

// A course: textbooks built from its stored content text on first use.
class CSeries {
public:
    QString SeriesVersion;
    QString SeriesName;
    QString SeriesDesc;
    qint16 SeriesID = 0;
    bool bHideSeries = false;

    bool LoadStandardSeries();
    QString GetSeriesSavStr() const;
    // Appends the course block to a text being built, without an intermediate copy.
    void AppendSeriesSavStr(QString& out) const;
    // Appends the encoded course block (ModuleCrpt::EncodeText of AppendSeriesSavStr's text); the
    // content of a course never opened is the file's own bytes, not encoded again.
    void AppendSeriesSavBytes(QByteArray& out) const;
    // The content text that waits to be built into textbooks: every content line with the line
    // break before it. Set as text, or as the file's encoded bytes, decoded when first needed.
    const QString& StoredContent() const;
    void SetStoredContent(const QString& text);
    void SetStoredBytes(const QByteArray& bytes);
    // The size of the stored content text, or 0 once the course is built.
    qsizetype StoredSize() const { return std::max(strContent.size(), contentBytes.size()); }
    bool SetCurrBook(qint32 Index);
    qint32 BookNum() const;
    qint32 ValidUnitNum();
    bool IsBookIDExist(qint32 inBookID) const;
    QString BookName(qint32 Index) const;
    bool ReName(const QString& newSeriesName);
    bool ImportUserWordBook(const QString& vBookName, const QString& vWordStr);
    bool DelBook(qint32 inBookID);
    bool AddBook(QString& BookName, ClassBook*& outBook);
    bool GetBookByID(qint32 bookID, ClassBook*& outBook);
    bool GetBookByName(const QString& BookName, ClassBook*& outBook);
    void Init(qint16 seID);
    // The content text as it would be written: the stored text, or the one the textbooks make.
    QString ContentText() const;
    // Puts the course back into the stored state with this content; its textbooks are released.
    void ReplaceContent(const QString& content);

    // What building the content had to mend: repeated or empty names, misplaced lines, words
    // the dictionary does not know (held, not lost). Lines are the word bank file's when known.
    const QList<LoadResult::Fault>& ParseFaults() const { return parseFaults; }
    // The word bank file's line number of the first content line; 0 for a course made in this run.
    qint32 contentLine = 0;
    // Content lines (1-based) the reader added by splitting one file line in two, in order: the
    // file lines after them come one content line later.
    std::vector<qsizetype> splitLines;

    // Whether the content text still waits to be built into textbooks.
    bool IsStored() const { return (!strContent.isEmpty() || !contentBytes.isEmpty()) && books.empty(); }

private:
    QString HeadText() const;
    void EnsureParsed();
    bool FindBook(const QString& BookName, ClassBook*& outBook) const;
    QString BuildContent() const;
    void AddParseFault(qsizetype contentIndex, const QString& reason);
    ClassBook* AddParsedBook(const QString& name, qsizetype index);
    // A unit under a name no sibling has; a unit without a textbook gets a new one.
    ClassUnit* AddParsedUnit(ClassBook*& book, const QString& name, qsizetype index);
    // Loads the unit's status lines after the name line at i; the index of the last line taken.
    qsizetype ReadStatusLines(const QStringList& lines, qsizetype i, ClassUnit* unit);

    std::vector<std::unique_ptr<ClassBook>> books;
    QList<LoadResult::Fault> parseFaults;
    mutable QString strContent; // decoded from contentBytes when first asked for
    QByteArray contentBytes; // the file's bytes of the stored content, while it is unchanged
};
