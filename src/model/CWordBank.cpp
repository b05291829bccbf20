/*
 * Keeps the courses as an owned, ordered list and moves them between memory and the word bank
 * file. LoadSeriesList reads the file, fingerprints it and descrambles it; LoadSeriesLines then
 * checks the three header lines and hands the rest to WordBankReader, which calls AddStoredSeries
 * for each course block. SeriesListBytes writes the header, each course except the learning-record
 * one, and the end tag. GenerateNewBook and MakeReviewUnit empty and refill the learning-record
 * course on demand. TakeChangedFile compares the file's fingerprint with the one kept at load, and
 * merges in a file that was rewritten since.
 */
#include "model/CWordBank.h"
#include "model/WordBankText.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "core/Fingerprint.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "model/WordBankMerge.h"
#include "model/WordBankReader.h"

#include <QStringList>

#include <limits>

using namespace ModulePubFunc;
using namespace WordBankText;

namespace {

const QString RecordName = QStringLiteral("学习记录");
const QString ReviewName = QStringLiteral("今日复习");
const QString RecordUnits[] = {QStringLiteral("正在练习"), QStringLiteral("常出错"),
                               QStringLiteral("已认识"), QStringLiteral("会拼写")};
// NextFreeID hands out user course IDs above this base: with no larger ID in use, the first one is
// 2001.
constexpr qint16 FirstUserSeriesBase = 2000;

// The record unit (index into RecordUnits) of a word with a learning status.
int RecordUnitOf(qint16 r1, qint16 r2) {
    // The tests run in order, so a very low first level wins whatever r2 is (r1 -6 gives unit 1).
    // Then r1 above 6 with r2 below 5 gives 2 (8, 3). Next, r2 below 5 or r1 below 7 gives 0 (3,
    // 9). Only r1 of 7 or more with r2 of 5 or more reaches 3 (8, 6).
    if (r1 < -5)
        return 1;
    if (r2 < 5 && r1 > 6)
        return 2;
    if (r2 < 5 || r1 < 7)
        return 0;
    return 3;
}

// A course ID line: a whole number in the 16-bit range, or nothing.
bool ParseSeriesID(const QString& line, qint16& id) {
    bool ok = false;
    const int value = line.toInt(&ok);
    // toInt fails on an empty or non-numeric line. A number that fits an int but not a qint16,
    // such as 40000, is refused here rather than wrapped.
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return false;
    id = static_cast<qint16>(value);
    return true;
}

} // namespace

QString CWordBank::FilePath() {
    return DataPaths::DataPath(QStringLiteral("/usrdat/wordbank.cik"));
}

QString CWordBank::SeriesName(qint32 index) const {
    CSeries* s = nullptr;
    // An index out of range gives an empty name here, and 0 from SeriesID below.
    return GetSeriesByIndex(index, s) ? s->SeriesName : QString();
}

qint16 CWordBank::SeriesID(qint32 index) const {
    CSeries* s = nullptr;
    return GetSeriesByIndex(index, s) ? s->SeriesID : 0;
}

qint32 CWordBank::SeriesNum() const {
    return static_cast<qint32>(series.size());
}

qint32 CWordBank::ShowSeriesNum() const {
    qint32 n = 0;
    for (const auto& s : series) {
        if (!s->bHideSeries)
            ++n;
    }
    return n;
}

qint32 CWordBank::UserSeriesNum() const {
    qint32 n = 0;
    for (const auto& s : series) {
        // Counts courses whose name starts with CustomMarker; a name shorter than the marker
        // cannot match.
        if (s->SeriesName.left(CustomMarker.size()) == CustomMarker)
            ++n;
    }
    return n;
}

CSeries* CWordBank::FreshRecordCourse() {
    CSeries* record = nullptr;
    // An existing record course keeps its place in the list and is reset by Init. A new one is
    // hidden and uses RecordName as its description too. Calling this again replaces whatever an
    // earlier GenerateNewBook or MakeReviewUnit built there.
    if (GetSeriesByID(RecordSeriesID, record))
        record->Init(RecordSeriesID);
    else if (!AddSeries(record, RecordName, true, RecordName, RecordSeriesID))
        return nullptr;
    return record;
}

bool CWordBank::MakeReviewUnit(const QStringList& keys) {
    const ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    CSeries* record = FreshRecordCourse();
    QString name = ReviewName;
    ClassBook* book = nullptr;
    ClassUnit* unit = nullptr;
    if (!dictionary || !record || !record->AddBook(name, book) || !book->AddUnit(name, unit, false))
        return false;
    // Keys the dictionary does not know are skipped without error, so the unit may hold fewer
    // words than keys, or none. Each word is added by its dictionary UserEn.
    for (const QString& key : keys) {
        CWord* added = nullptr;
        if (const CWord* word = dictionary->FindWord(key))
            unit->AddWord(word->UserEn, added, QString());
    }
    // The learner's own position stays where it was: the review is played, not moved to.
    ModuleDB2::CurrSeries = record;
    ModuleDB2::CurrBook = book;
    ModuleDB2::CurrUnit = unit;
    return true;
}

void CWordBank::GenerateNewBook(CSeries* fromSeries) {
    CSeries* record = FreshRecordCourse();
    if (!record)
        return;
    // With no source course the book gets an empty name; whether AddBook accepts it decides
    // whether the four units are made.
    QString bookName = fromSeries ? fromSeries->SeriesName : QString();
    ClassBook* book = nullptr;
    if (!record->AddBook(bookName, book))
        return;
    ClassUnit* units[4] = {};
    for (int u = 0; u < 4; ++u) {
        QString unitName = RecordUnits[u];
        book->AddUnit(unitName, units[u], false);
    }
    // Once the empty units exist, nothing is copied when there is no source, or when the source is
    // the record course itself, which FreshRecordCourse has just emptied.
    if (!fromSeries || fromSeries == record)
        return;
    ClassBook* from = nullptr;
    for (qint32 b = 0; b < fromSeries->BookNum() && fromSeries->GetBookByID(b, from); ++b) {
        ClassUnit* unit = nullptr;
        for (qint32 u = 0; from->GetUnitbyID(u, unit); ++u) {
            CWord* word = nullptr;
            for (qint32 w = 0; unit->GetWordByID(w, word); ++w) {
                // Words never tested (both results 0) are left out. Each other word goes to the
                // one unit chosen by RecordUnitOf, added by its UserEn.
                if (word->iTestResult1 == 0 && word->iTestResult2 == 0)
                    continue;
                CWord* added = nullptr;
                units[RecordUnitOf(word->iTestResult1, word->iTestResult2)]->AddWord(
                    word->UserEn, added, QString());
            }
        }
    }
}

bool CWordBank::DelSeries(qint16 ID) {
    for (auto it = series.begin(); it != series.end(); ++it) {
        if ((*it)->SeriesID == ID) {
            // Only the first course with that ID is removed. Erasing destroys it through its
            // unique_ptr, so a pointer to it kept elsewhere, such as ModuleDB2::CurrSeries, no
            // longer points at a live course.
            series.erase(it);
            return true;
        }
    }
    return false;
}

qint16 CWordBank::NextFreeID() const {
    qint16 largest = FirstUserSeriesBase;
    for (const auto& s : series)
        largest = std::max(largest, s->SeriesID);
    // The new ID is one past the largest in use, never below 2001: with IDs 1000, 1001 and 2005 it
    // is 2006. When a course already holds 32767 there is no larger qint16, so 0 is returned,
    // which AddSeries treats as no free ID.
    return largest < std::numeric_limits<qint16>::max() ? static_cast<qint16>(largest + 1) : 0;
}

bool CWordBank::AddSeries(CSeries*& outSeries, const QString& name, bool hidden,
                          const QString& desc, qint16 ID) {
    const QString cleaned = CleanText(name);
    CSeries* existing = nullptr;
    // The name is checked after CleanText. A name that reads as a structure line would, when
    // written back, start a new block. ID 0 means pick one; a nonzero ID already in use is refused
    // rather than replaced.
    if (cleaned.isEmpty() || WordBankText::IsStructureLine(cleaned) || GetSeriesByID(ID, existing))
        return false;
    const qint16 id = ID == 0 ? NextFreeID() : ID;
    if (id == 0)
        return false;
    auto course = std::make_unique<CSeries>();
    course->Init(id);
    course->SeriesName = cleaned;
    // Written back, a description that reads as a structure line would end the course there.
    course->SeriesDesc = WordBankText::IsStructureLine(desc) ? QString() : desc;
    course->bHideSeries = hidden;
    course->SeriesVersion = QStringLiteral("12.0");
    series.push_back(std::move(course));
    // The course lives in its own heap block, so this pointer stays valid as later courses are
    // added and the vector grows; it is lost only when DelSeries removes the course.
    outSeries = series.back().get();
    return true;
}

bool CWordBank::TakeChangedFile() {
    QByteArray bytes;
    QStringList lines;
    // Nothing is taken when no file was loaded (no fingerprint), when the file has the fingerprint
    // taken at load, or when its lines cannot be decoded. The fingerprint is of the raw bytes, the
    // same bytes LoadSeriesList fingerprinted before mending them.
    if (loadedFingerprint.isEmpty() || !ModuleCrpt::ReadFileBytes(FilePath(), bytes) ||
        Fingerprint(bytes) == loadedFingerprint ||
        !ModuleCrpt::DataLinesOf(bytes, false, lines))
        return false;
    // The rewritten file is read into a separate bank, so a file that cannot be read leaves this
    // one untouched; only TakeStandardCourses changes this bank.
    CWordBank changed;
    if (!changed.LoadSeriesLines(lines, FilePath()))
        return false;
    return WordBankMerge::TakeStandardCourses(*this, changed);
}

bool CWordBank::Set_SeriesBookUnit(qint16 seriesID, CSeries*& outSeries, qint32 bookIndex,
                                   ClassBook*& outBook, qint32 unitIndex, ClassUnit*& outUnit) {
    CSeries* s = nullptr;
    ClassBook* b = nullptr;
    ClassUnit* u = nullptr;
    // A unit needs more than three words to be chosen, the same floor of four that ClassBook uses
    // for a playable unit. On failure the three out-parameters are left as they were.
    if (!GetSeriesByID(seriesID, s) || !s->GetBookByID(bookIndex, b) ||
        !b->GetUnitbyID(unitIndex, u) || u->WordNum() <= 3)
        return false;
    outSeries = s;
    outBook = b;
    outUnit = u;
    if (ModuleDB2::CurrUser) {
        ModuleDB2::CurrUser->nLastSeries = seriesID;
        // Book and unit indexes are narrowed to qint16 for the user's last position.
        ModuleDB2::CurrUser->nLastBook = static_cast<qint16>(bookIndex);
        ModuleDB2::CurrUser->nLastUnit = static_cast<qint16>(unitIndex);
    }
    return true;
}

// Like GetSeriesByIndex, this leaves outSeries unchanged when nothing matches, whereas
// GetSeriesByName sets it to null.
bool CWordBank::GetSeriesByID(qint16 ID, CSeries*& outSeries) const {
    for (const auto& s : series) {
        if (s->SeriesID == ID) {
            outSeries = s.get();
            return true;
        }
    }
    return false;
}

bool CWordBank::GetSeriesByIndex(qint32 index, CSeries*& outSeries) const {
    if (index < 0 || index >= SeriesNum())
        return false;
    outSeries = series[index].get();
    return true;
}

bool CWordBank::GetSeriesByName(const QString& name, CSeries*& outSeries) const {
    for (const auto& s : series) {
        if (s->SeriesName == name) {
            outSeries = s.get();
            return true;
        }
    }
    outSeries = nullptr;
    return false;
}

bool CWordBank::SaveSeriesList() {
    return ModuleCrpt::WriteDataBytes(FilePath(), SeriesListBytes());
}

QByteArray CWordBank::SeriesListBytes() {
    const qint32 total = SeriesNum();
    // The header is the bank tag, the format version and the course count, one per line, encoded
    // together before any course is appended.
    QByteArray bytes = ModuleCrpt::EncodeText(BankTag + QStringLiteral("\n12.0\n") + QString::number(total));
    qsizetype expected = 0;
    for (const auto& s : series)
        expected += 2 * s->StoredSize() + 200;
    bytes.reserve(expected);
    for (qint32 i = 0; i < total; ++i) {
        if (series[i]->SeriesID == RecordSeriesID)
            continue;
        bytes += '\n';
        series[i]->AppendSeriesSavBytes(bytes);
        // Progress goes by index in the list, so a skipped course leaves a gap in the numbers
        // reported.
        emit OnProgressSave(i + 1, total);
    }
    bytes += '\n';
    bytes += ModuleCrpt::EncodeText(EndTag);
    return bytes;
}

QString CWordBank::SeriesListText() {
    return ModuleCrpt::DecodeText(SeriesListBytes());
}

CSeries* CWordBank::AddStoredSeries(const QString& name, const QString& desc, const QString& idLine,
                                    qint32 line, LoadResult& result) {
    // An ID that is not a number, or one already taken, would otherwise end the reading and
    // lose every later course at the next save: such a course gets a free ID instead. So does
    // the learning-record course's ID: that course is rebuilt at will and never written.
    qint16 id = 0;
    CSeries* existing = nullptr;
    if (!ParseSeriesID(idLine, id) || id == 0 || id == RecordSeriesID || GetSeriesByID(id, existing)) {
        id = NextFreeID();
        // Fault lines are offsets from line: the name is reported one line after it and the ID
        // three lines after. A fault for an ID line "abc" names the ID given instead, such as
        // 2006.
        result.AddFault(line + 3, QStringLiteral("教程编号“%1”无效或重复，改为 %2").arg(idLine).arg(id));
    }
    QString shownName = name;
    // A name with undecodable bytes is reported but kept as it is. Only an empty name is replaced,
    // by the course number: for ID 2006 it becomes "教程 2006".
    if (name.contains(QChar::ReplacementCharacter))
        result.AddFault(line + 1, QStringLiteral("教程名含有无法识别的字节：%1").arg(name));
    if (name.isEmpty()) {
        shownName = QStringLiteral("教程 %1").arg(id);
        result.AddFault(line + 1, QStringLiteral("教程名为空，改为“%1”").arg(shownName));
    }
    CSeries* added = nullptr;
    if (AddSeries(added, shownName, false, desc, id))
        return added;
    // AddSeries can still refuse, for a name that reads as a structure line or when no ID is free;
    // the block is then reported and nullptr returned.
    result.AddFault(line, QStringLiteral("教程“%1”无法加入词库").arg(shownName));
    return nullptr;
}

LoadResult CWordBank::ContentFaults() const {
    LoadResult result = LoadResult::Success(FilePath());
    for (const auto& course : series) {
        // Each course's parse faults keep their own line numbers and are prefixed with the course
        // name.
        for (const LoadResult::Fault& fault : course->ParseFaults())
            result.AddFault(fault.line, QStringLiteral("%1: %2").arg(course->SeriesName, fault.reason));
    }
    return result;
}

LoadResult CWordBank::LoadSeriesList() {
    const QString path = FilePath();
    QByteArray bytes;
    QStringList lines;
    if (!ModuleCrpt::ReadFileBytes(path, bytes))
        return LoadResult::NotRead(path);
    // Taken before the bytes are mended or descrambled in place.
    const QByteArray fingerprint = Fingerprint(bytes);
    const bool converted = ModuleCrpt::UndoTextConversion(bytes);
    // The bytes are descrambled in place and later handed on as plainBytes.
    ModuleCrpt::Scramble(bytes);
    if (!ModuleCrpt::DataLinesOf(bytes, true, lines))
        return LoadResult::NotRead(path);
    // The fingerprint is kept only once the lines decode, so a failed read leaves any earlier
    // fingerprint as it was.
    loadedFingerprint = fingerprint;
    LoadResult result = LoadSeriesLines(lines, path, bytes);
    if (converted)
        result.AddTextConversionFault();
    return result;
}

LoadResult CWordBank::LoadSeriesLines(const QStringList& lines, const QString& path, const QByteArray& plainBytes) {
    LoadResult result = LoadResult::Success(path);
    qsizetype first = 0;
    qint32 total = 0;
    if (CleanText(lines.at(0)) == BankTag) {
        WordBankVersion = lines.size() > 1 ? CleanText(lines.at(1)) : QString();
        bool counted = false;
        total = lines.size() > 2 ? CleanText(lines.at(2)).toInt(&counted) : 0;
        if (!counted)
            result.AddFault(3, QStringLiteral("第三行应是教程的数目"));
        first = 3;
    } else {
        // The courses after a damaged first line are still worth reading.
        result.AddFault(1, QStringLiteral("第一行不是“%1”，从后面能读的教程、教材或单元读起").arg(BankTag));
    }
    WordBankReader(lines, *this, result, plainBytes).Read(first, [this, total](qint32 count) { emit OnProgressLoad(count, total); });
    // A file with neither the tag nor any readable course is reported as a wrong first line,
    // dropping the faults gathered so far; with the tag, even zero courses is a success.
    if (first == 0 && series.empty())
        return LoadResult::WrongFirstLine(path, BankTag);
    return result;
}
