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

constexpr qint16 LastStandardID = 2000;

struct UnitText {
    QString name;
    QStringList status;
    QStringList words;
};

struct BookText {
    QString name;
    QList<UnitText> units;
};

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
        if (line == BookTag) {
            books.append({next, {}});
            ++i;
        } else if (line == UnitTag) {
            if (books.isEmpty())
                books.append({QStringLiteral("未命名"), {}});
            books.last().units.append({next, {}, {}});
            for (++i; books.last().units.last().status.size() < ClassUnit::SlotCount && i + 1 < lines.size() &&
                      IsDigitsOnly(CleanText(lines.at(i + 1)));
                 ++i)
                books.last().units.last().status << CleanText(lines.at(i + 1));
        } else if (line == EndSeriesTag) {
            break;
        } else if (!line.isEmpty() && line != WordTag) {
            CurrentUnit(books).words << line;
        }
    }
    return books;
}

QString Render(const QList<BookText>& books) {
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

// The incoming textbooks with the learner's scores, then what the learner added to them.
QList<BookText> Merge(QList<BookText> incoming, const QList<BookText>& own) {
    for (BookText& book : incoming) {
        const BookText* mine = Named(own, book.name);
        if (!mine)
            continue;
        for (UnitText& unit : book.units) {
            if (const UnitText* kept = Named(mine->units, unit.name))
                unit.status = kept->status;
        }
        for (const UnitText& unit : mine->units) {
            if (IsCustom(unit.name) && !Named(book.units, unit.name))
                book.units.append(unit);
        }
    }
    for (const BookText& book : own) {
        if (IsCustom(book.name) && !Named(incoming, book.name))
            incoming.append(book);
    }
    return incoming;
}

bool IsStandard(const CSeries& course) {
    return course.SeriesID <= LastStandardID && course.SeriesID != CWordBank::RecordSeriesID;
}

bool TakeCourse(CWordBank& own, const CSeries& course) {
    const QList<BookText> incoming = Parse(course.ContentText());
    CSeries* mine = nullptr;
    if (!own.GetSeriesByID(course.SeriesID, mine)) {
        CSeries* added = nullptr;
        if (!own.AddSeries(added, course.SeriesName, false, course.SeriesDesc, course.SeriesID))
            return false;
        added->strContent = Render(incoming);
        return true;
    }
    const QList<BookText> kept = Parse(mine->ContentText());
    const QString merged = Render(Merge(incoming, kept));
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

bool TakeInstalledCourses(CWordBank& own) {
    const QString relative = QStringLiteral("/usrdat/wordbank.cik");
    if (!DataPaths::IsSeparate() || !QFile::exists(DataPaths::UserPath + relative))
        return false;
    // Read where it lies: the usual readers would find the learner's own copy first.
    QFile file(DataPaths::AppPath + relative);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly) || !ModuleCrpt::DataLinesOf(file.readAll(), false, lines))
        return false;
    CWordBank installed;
    if (!installed.LoadSeriesLines(lines, file.fileName()))
        return false;
    return TakeStandardCourses(own, installed);
}

} // namespace WordBankMerge
