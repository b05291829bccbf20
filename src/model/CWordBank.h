#pragma once

#include "core/LoadResult.h"
#include "model/CSeries.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

// All courses, read from the word bank file at start-up and written back at shutdown.
class CWordBank : public QObject {
    Q_OBJECT

public:
    static constexpr qint16 RecordSeriesID = 1000;
    static constexpr qint16 DefaultSeriesID = 1001;

    QString WordBankVersion;

    QString SeriesName(qint32 index) const;
    qint16 SeriesID(qint32 index) const;
    qint32 SeriesNum() const;
    qint32 ShowSeriesNum() const;
    qint32 UserSeriesNum() const;
    void GenerateNewBook(CSeries* fromSeries);
    // A unit "今日复习" of these word keys in the learning-record course, made the current unit
    // without moving the learner's last position; false when it cannot be made.
    bool MakeReviewUnit(const QStringList& keys);
    bool DelSeries(qint16 ID);
    bool AddSeries(CSeries*& outSeries, const QString& name, bool hidden, const QString& desc,
                   qint16 ID);
    bool Set_SeriesBookUnit(qint16 seriesID, CSeries*& outSeries, qint32 bookIndex,
                            ClassBook*& outBook, qint32 unitIndex, ClassUnit*& outUnit);
    bool GetSeriesByID(qint16 ID, CSeries*& outSeries) const;
    bool GetSeriesByIndex(qint32 index, CSeries*& outSeries) const;
    bool GetSeriesByName(const QString& name, CSeries*& outSeries) const;
    // Returns whether the file was written.
    bool SaveSeriesList();
    // The word bank file's text as SaveSeriesList writes it.
    QString SeriesListText();
    // That text encoded (ModuleCrpt::EncodeText), as SaveSeriesList writes it.
    QByteArray SeriesListBytes();
    LoadResult LoadSeriesList();
    // Reads the lines of a word bank file that came from elsewhere (an update, an installation).
    // plainBytes, when given, are the unscrambled bytes the lines were decoded from.
    LoadResult LoadSeriesLines(const QStringList& lines, const QString& file,
                               const QByteArray& plainBytes = QByteArray());
    // When something else (the update) rewrote the file since it was read, its standard courses
    // are taken in, the learner's own content and scores kept. No course may be in use.
    bool TakeChangedFile();
    // What building the courses built so far had to mend, as faults of the word bank file.
    LoadResult ContentFaults() const;

    static QString FilePath();

    // Adds a course block read from the file; keeps it even when its ID line or name is unusable.
    CSeries* AddStoredSeries(const QString& name, const QString& desc, const QString& idLine, qint32 line,
                             LoadResult& result);

signals:
    void OnProgressSave(qint32 lProgress, qint32 lMaxProgress);
    void OnProgressLoad(qint32 lProgress, qint32 lMaxProgress);

private:
    qint16 NextFreeID() const;
    // The learning-record course, emptied, or made when there is none.
    CSeries* FreshRecordCourse();

    std::vector<std::unique_ptr<CSeries>> series;
    QByteArray loadedFingerprint;
};
