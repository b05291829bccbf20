/*
 * Brings the standard courses of an incoming word bank into the learner's own bank while keeping
 * the learner's scores and additions. Each course's content text is parsed into textbooks, units
 * (a name plus SlotCount status lines) and word lines, merged as plain lists, and rendered back to
 * text. Parse and Render are the only bridge to CSeries content, so both must agree on the layout.
 * A merge gives each own unit's status to at most one incoming unit, matching first by textbook
 * and unit name, then by identical word keys. It keeps the learner's custom units and textbooks
 * and gathers scored units that found no place into one extra textbook. The exported functions
 * also load bank files, list units whose scores would vanish, and collect every word key.
 */
#include "model/WordBankMerge.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "model/CWordBank.h"
#include "model/ClassUnit.h"
#include "model/WordBankText.h"

#include <QFile>

#include <algorithm>

using namespace ModulePubFunc;
using namespace WordBankText;

namespace {

// Series IDs up to this value, except the record series, count as standard courses; higher IDs are
// never taken by TakeStandardCourses.
constexpr qint16 LastStandardID = 2000;

// After Parse, status holds exactly SlotCount lines; any character other than '0' in them counts
// as a score.
struct UnitText {
    QString name;
    QStringList status;
    QStringList words;
};

struct BookText {
    QString name;
    QList<UnitText> units;
};

// Word lines that come before any book or unit tag get a placeholder textbook and unit, so no word
// is dropped.
UnitText& CurrentUnit(QList<BookText>& books) {
    if (books.isEmpty())
        books.append({QStringLiteral("未命名"), {}});
    if (books.last().units.isEmpty())
        books.last().units.append({QStringLiteral("未命名"), {}, {}});
    return books.last().units.last();
}

QList<BookText> Parse(const QString& content) {
    QList<BookText> books;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = TrimSpaces(lines.at(i));
        const QString next = i + 1 < lines.size() ? CleanText(lines.at(i + 1)) : QString();
        // A tag takes the next line as its name, so the name line is never read as a word; at the
        // end of the text the name is empty.
        if (line == BookTag) {
            books.append({next, {}});
            ++i;
        } else if (line == UnitTag) {
            if (books.isEmpty())
                books.append({QStringLiteral("未命名"), {}});
            books.last().units.append({next, {}, {}});
            // Takes up to SlotCount following digit-only lines and leaves i on the last one taken,
            // so the outer ++i resumes after it. For example, two digit lines give two status
            // lines plus SlotCount−2 lines of zeros.
            for (++i; books.last().units.last().status.size() < ClassUnit::SlotCount && i + 1 < lines.size() &&
                      IsDigitsOnly(CleanText(lines.at(i + 1)));
                 ++i)
                books.last().units.last().status << CleanText(lines.at(i + 1));
            // Missing lines are no scores, as the writer puts them.
            while (books.last().units.last().status.size() < ClassUnit::SlotCount)
                books.last().units.last().status << QString(ClassUnit::StatusLength, QLatin1Char('0'));
        } else if (line == EndSeriesTag) {
            // Anything after the end-of-series tag is ignored.
            break;
        } else if (!line.isEmpty() && line != WordTag) {
            CurrentUnit(books).words << line;
        }
    }
    return books;
}

QString Render(const QList<BookText>& books) {
    // Every unit is written with exactly SlotCount status lines, missing ones filled with zeros,
    // so Parse reads them all back as status. Word tags and the end tag are never written.
    QString text = QStringLiteral("\n");
    for (const BookText& book : books) {
        text += QLatin1Char('\n') + BookTag + QLatin1Char('\n') + book.name;
        for (const UnitText& unit : book.units) {
            text += QLatin1Char('\n') + UnitTag + QLatin1Char('\n') + unit.name;
            for (int slot = 0; slot < ClassUnit::SlotCount; ++slot)
                text += QLatin1Char('\n') + unit.status.value(slot, QString(ClassUnit::StatusLength, QLatin1Char('0')));
            for (const QString& word : unit.words)
                text += QLatin1Char('\n') + word;
        }
    }
    return text;
}

template <typename T>
const T* Named(const QList<T>& list, const QString& name) {
    for (const T& item : list) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

bool IsCustom(const QString& name) {
    return name.startsWith(CustomMarker);
}

// Where the scored units an update took away are kept, so the records still show them and a
// later update that brings them back finds their scores.
const QString KeptBookName = QStringLiteral("<自定义>更新移走的单元");

// A unit whose status lines are all '0' or empty has no scores, so it is neither matched by words
// nor moved to the kept textbook.
bool HasScores(const UnitText& unit) {
    for (const QString& line : unit.status) {
        for (const QChar c : line) {
            if (c != QLatin1Char('0'))
                return true;
        }
    }
    return false;
}

// Compares units by content regardless of line order: the part before '#' goes through WordKey and
// the keys are sorted, so duplicates still count.
QStringList SortedKeys(const QStringList& wordLines) {
    QStringList keys;
    for (const QString& line : wordLines)
        keys << WordKey(line.section(QLatin1Char('#'), 0, 0));
    keys.sort();
    return keys;
}

// One of the learner's units whose scores may go to an incoming unit.
struct Candidate {
    QString book;
    const UnitText* unit;
    bool claimed = false;
};

// The pointers point into own, which Merge never changes, so they stay valid through TakeScores
// and KeepUnclaimed. Custom textbooks other than the kept one are left out, and custom units are
// left out everywhere, because Merge copies them by name instead.
QList<Candidate> Candidates(const QList<BookText>& own) {
    QList<Candidate> list;
    for (const BookText& book : own) {
        if (IsCustom(book.name) && book.name != KeptBookName)
            continue;
        for (const UnitText& unit : book.units) {
            if (!IsCustom(unit.name))
                list.append({book.name, &unit});
        }
    }
    return list;
}

// The scores of the same unit: same textbook and name, else (renamed) the same words.
void TakeScores(QList<BookText>& incoming, QList<Candidate>& candidates) {
    QList<UnitText*> unmatched;
    for (BookText& book : incoming) {
        for (UnitText& unit : book.units) {
            // The name pass runs over every incoming unit before any word matching, so a same-name
            // match is never taken by a renamed unit first.
            auto same = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
                return !c.claimed && c.book == book.name && c.unit->name == unit.name;
            });
            if (same == candidates.end()) {
                unmatched << &unit;
                continue;
            }
            unit.status = same->unit->status;
            same->claimed = true;
        }
    }
    // Example: an own unit "U1" that comes back as "Lesson 1" with the same words fails the name
    // pass and gets U1's status here, but only if U1 has scores. Units matched by neither pass
    // keep the status they came with.
    for (UnitText* unit : unmatched) {
        const QStringList keys = SortedKeys(unit->words);
        auto same = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
            return !c.claimed && HasScores(*c.unit) && SortedKeys(c.unit->words) == keys;
        });
        if (same != candidates.end()) {
            unit->status = same->unit->status;
            same->claimed = true;
        }
    }
}

QString UniqueName(const QList<UnitText>& units, const QString& name) {
    QString unique = name;
    // Example: with "A" and "A (2)" present, "A" becomes "A (3)".
    for (int n = 2; Named(units, unique); ++n)
        unique = name + QStringLiteral(" (%1)").arg(n);
    return unique;
}

// Scored units no incoming unit took, in the textbook that keeps them.
void KeepUnclaimed(QList<BookText>& merged, const QList<Candidate>& candidates) {
    // The kept textbook is rebuilt on every merge: units of an earlier kept textbook that were
    // claimed or hold no scores leave it. Units from other textbooks get their textbook's name in
    // front, as in "Book1 Unit3".
    BookText kept{KeptBookName, {}};
    for (const Candidate& c : candidates) {
        if (c.claimed || !HasScores(*c.unit))
            continue;
        UnitText unit = *c.unit;
        if (c.book != KeptBookName)
            unit.name = c.book + QLatin1Char(' ') + unit.name;
        unit.name = UniqueName(kept.units, unit.name);
        kept.units.append(unit);
    }
    if (!kept.units.isEmpty())
        merged.append(kept);
}

// The incoming textbooks with the learner's scores, then what the learner added to them.
QList<BookText> Merge(QList<BookText> incoming, const QList<BookText>& own) {
    QList<Candidate> candidates = Candidates(own);
    TakeScores(incoming, candidates);
    // The learner's custom units follow a textbook only when the incoming course still has a
    // textbook of that name and no incoming unit there uses the unit's name.
    for (BookText& book : incoming) {
        const BookText* mine = Named(own, book.name);
        if (!mine)
            continue;
        for (const UnitText& unit : mine->units) {
            if (IsCustom(unit.name) && !Named(book.units, unit.name))
                book.units.append(unit);
        }
    }
    // The old kept textbook is skipped here because KeepUnclaimed rebuilds it from the candidates.
    for (const BookText& book : own) {
        if (IsCustom(book.name) && book.name != KeptBookName && !Named(incoming, book.name))
            incoming.append(book);
    }
    KeepUnclaimed(incoming, candidates);
    return incoming;
}

bool IsStandard(const CSeries& course) {
    return course.SeriesID <= LastStandardID && course.SeriesID != CWordBank::RecordSeriesID;
}

// Returns whether own changed. A new series also gets rendered content, so it has the same layout
// as merged ones.
bool TakeCourse(CWordBank& own, const CSeries& course) {
    const QList<BookText> incoming = Parse(course.ContentText());
    CSeries* mine = nullptr;
    if (!own.GetSeriesByID(course.SeriesID, mine)) {
        CSeries* added = nullptr;
        if (!own.AddSeries(added, course.SeriesName, false, course.SeriesDesc, course.SeriesID))
            return false;
        added->SetStoredContent(Render(incoming));
        return true;
    }
    const QList<BookText> kept = Parse(mine->ContentText());
    const QString merged = Render(Merge(incoming, kept));
    // Both sides are rendered before comparing, so stored content that differs only in layout does
    // not count as a change; a new name or description alone still does.
    if (merged == Render(kept) && mine->SeriesName == course.SeriesName && mine->SeriesDesc == course.SeriesDesc)
        return false;
    mine->SeriesName = course.SeriesName;
    mine->SeriesDesc = course.SeriesDesc;
    mine->ReplaceContent(merged);
    return true;
}

} // namespace

namespace WordBankMerge {

bool TakeStandardCourses(CWordBank& own, CWordBank& incoming) {
    bool changed = false;
    CSeries* course = nullptr;
    for (qint32 i = 0; incoming.GetSeriesByIndex(i, course); ++i) {
        if (IsStandard(*course) && !WordBankText::IsStructureLine(course->SeriesName))
            changed = TakeCourse(own, *course) || changed;
    }
    return changed;
}

QStringList LostScores(const CWordBank& before, const CWordBank& after) {
    QStringList lost;
    CSeries* course = nullptr;
    for (qint32 i = 0; before.GetSeriesByIndex(i, course); ++i) {
        if (course->SeriesID == CWordBank::RecordSeriesID)
            continue;
        CSeries* later = nullptr;
        const QList<BookText> kept = after.GetSeriesByID(course->SeriesID, later) ? Parse(later->ContentText())
                                                                                 : QList<BookText>();
        for (const BookText& book : Parse(course->ContentText())) {
            for (const UnitText& unit : book.units) {
                // A unit counts as kept when any unit of the same course afterwards has exactly
                // the same status lines, in any textbook and under any name. When the course is
                // gone afterwards, every scored unit is listed.
                const bool found = std::any_of(kept.begin(), kept.end(), [&](const BookText& b) {
                    return std::any_of(b.units.begin(), b.units.end(),
                                       [&](const UnitText& u) { return u.status == unit.status; });
                });
                if (HasScores(unit) && !found)
                    lost << course->SeriesName + QLatin1Char('/') + book.name + QLatin1Char('/') + unit.name;
            }
        }
    }
    return lost;
}

QSet<QString> WordKeys(const CWordBank& bank) {
    QSet<QString> keys;
    CSeries* course = nullptr;
    for (qint32 i = 0; bank.GetSeriesByIndex(i, course); ++i) {
        for (const BookText& book : Parse(course->ContentText())) {
            for (const UnitText& unit : book.units) {
                for (const QString& line : unit.words)
                    keys.insert(WordKey(line.section(QLatin1Char('#'), 0, 0)));
            }
        }
    }
    // Word lines whose key comes out empty add nothing.
    keys.remove(QString());
    return keys;
}

namespace {

bool TakeCoursesOf(CWordBank& own, const QString& path) {
    CWordBank installed;
    // The installed bank is a temporary, and TakeStandardCourses runs only after the load reports
    // success.
    return LoadWordBankAt(path, installed) && TakeStandardCourses(own, installed);
}

// An empty bank also counts as holding no course.
bool HoldsNoCourse(const CWordBank& bank) {
    for (qint32 i = 0; i < bank.SeriesNum(); ++i) {
        if (bank.SeriesID(i) != CWordBank::RecordSeriesID)
            return false;
    }
    return true;
}

} // namespace

LoadResult LoadWordBankAt(const QString& path, CWordBank& bank) {
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? LoadResult::Unreadable(path) : LoadResult::Missing(path);
    if (!ModuleCrpt::DataLinesOf(file.readAll(), false, lines))
        return LoadResult::Unreadable(path);
    return bank.LoadSeriesLines(lines, path);
}

bool TakeInstalledCourses(CWordBank& own) {
    const QString relative = QStringLiteral("/usrdat/wordbank.cik");
    // The copy under AppPath is merged in only when DataPaths::IsSeparate() holds and the file
    // already exists under UserPath.
    if (!DataPaths::IsSeparate() || !QFile::exists(DataPaths::UserPath + relative))
        return false;
    return TakeCoursesOf(own, DataPaths::AppPath + relative);
}

bool StartAgainWhenNothingRead(CWordBank& own, const LoadResult& loaded) {
    // Falls back to the standard courses file only after a load that reported neither IsClean nor
    // IsUnreadable and left nothing but the record series.
    if (loaded.IsClean() || loaded.IsUnreadable() || !HoldsNoCourse(own))
        return false;
    return TakeCoursesOf(own, DataPaths::AppPath + StandardCoursesFile);
}

} // namespace WordBankMerge
