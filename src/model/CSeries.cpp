/*
 * Builds a course's textbooks and units from its stored content text on first use, and writes the
 * course back out as text or as encoded bytes. The content is held either as text or as the file's
 * encoded bytes, which StoredContent decodes only when first asked. The course counts as stored
 * while that content waits and no textbook exists, and EnsureParsed builds it before any method
 * that reads or changes textbooks. Parsing walks the lines by their tags, gives repeated or empty
 * names unique replacements and records each mend as a parse fault with its word bank file line.
 * Saving writes the head, then the stored content unchanged or the text BuildContent makes, then
 * the end tag.
 */
#include "model/CSeries.h"
#include "model/WordBankText.h"

#include "model/ModuleDB2.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"

#include <QStringList>

#include <algorithm>

using namespace ModulePubFunc;

namespace {

using namespace WordBankText;

// The name of a textbook or unit that content without one is put into.
const QString Unnamed = QStringLiteral("未命名");

// Decoding puts U+FFFD in place of bytes it could not read, so its presence marks a damaged name.
bool HasUnreadableBytes(const QString& text) {
    return text.contains(QChar::ReplacementCharacter);
}

// Adds a word line ("written form # explanation") to a unit; the explanation counts only when
// the line holds exactly one "#". A word the dictionary does not know is held in its place, so
// that the line is written back; returns false for it.
bool AddWordLine(ClassUnit& unit, const QString& line) {
    // A line without '#' gives one part; a line with two or more '#' gives three or more, so its
    // explanation is dropped.
    const QStringList parts = line.split(QLatin1Char('#'));
    const QString explanation = parts.size() == 2 ? CleanText(parts.at(1)) : QString();
    const QString written = TrimSpaces(parts.at(0));
    CWord* word = nullptr;
    if (unit.AddWord(written, word, explanation))
        return true;
    // When AddWord refused the word but the dictionary knows it, the refusal is taken as a repeat
    // within the unit, so the line is not held twice.
    const ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    if (dictionary && dictionary->FindWord(written))
        return true; // already in the unit
    unit.HoldLine(line);
    return false;
}

// A name no sibling has: the name itself, else the name followed by " (2)", " (3)", ...; an
// empty name becomes Unnamed first.
template <typename Taken>
QString UniqueName(const QString& name, Taken taken) {
    // For example, with "Unit 1" and "Unit 1 (2)" both taken, the loop tries "Unit 1", then "Unit
    // 1 (2)", and returns "Unit 1 (3)".
    const QString base = name.isEmpty() ? Unnamed : name;
    QString unique = base;
    for (int n = 2; taken(unique); ++n)
        unique = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return unique;
}

} // namespace

void CSeries::EnsureParsed() {
    if (IsStored())
        LoadStandardSeries();
}

void CSeries::AddParseFault(qsizetype contentIndex, const QString& reason) {
    // Content line 1 is the file line of the first content line.
    const auto added = std::upper_bound(splitLines.begin(), splitLines.end(), contentIndex) - splitLines.begin();
    const auto line = contentLine > 0 ? static_cast<qint32>(contentLine + contentIndex - 1 - added) : 0;
    parseFaults.push_back({line, reason});
}

ClassBook* CSeries::AddParsedBook(const QString& name, qsizetype index) {
    ClassBook* existing = nullptr;
    // The lambda reports each name FindBook already finds; FindBook does not build the content, so
    // it is usable during parsing.
    QString unique = UniqueName(name, [this, &existing](const QString& n) { return FindBook(n, existing); });
    if (unique != name)
        AddParseFault(index, QStringLiteral("教材名“%1”为空或重复，改为“%2”").arg(name, unique));
    // Reported one line on, because index is the tag line and the name sits on the line after it.
    if (HasUnreadableBytes(name))
        AddParseFault(index + 1, QStringLiteral("教材名含有无法识别的字节：%1").arg(name));
    ClassBook* added = nullptr;
    // AddBook cleans the name again and still refuses structure lines, so a parsed book can come
    // back null.
    return AddBook(unique, added) ? added : nullptr;
}

ClassUnit* CSeries::AddParsedUnit(ClassBook*& book, const QString& name, qsizetype index) {
    // book is a reference: the new Unnamed textbook becomes the caller's current one, so later
    // units land in it too.
    if (!book) {
        AddParseFault(index, QStringLiteral("单元不属于任何教材，放入新教材"));
        book = AddParsedBook(Unnamed, index);
        if (!book)
            return nullptr;
    }
    ClassUnit* existing = nullptr;
    QString unique = UniqueName(name, [book, &existing](const QString& n) { return book->GetUnitByName(n, existing); });
    if (unique != name)
        AddParseFault(index, QStringLiteral("单元名“%1”为空或重复，改为“%2”").arg(name, unique));
    if (HasUnreadableBytes(name))
        AddParseFault(index + 1, QStringLiteral("单元名含有无法识别的字节：%1").arg(name));
    ClassUnit* added = nullptr;
    return book->AddUnit(unique, added, false) ? added : nullptr;
}

qsizetype CSeries::ReadStatusLines(const QStringList& lines, qsizetype i, ClassUnit* unit) {
    // A missing status line leaves the next line to be read as a word.
    for (qint16 slot = 0; slot < ClassUnit::SlotCount && i + 1 < lines.size();) {
        const StatusReading reading = ReadStatusLine(CleanText(lines.at(i + 1)), ClassUnit::StatusLength);
        // An empty reading means the next line is no status line, so it is left for the caller to
        // read as a word.
        if (reading.lines.isEmpty())
            break;
        if (reading.damaged)
            AddParseFault(i + 1, StatusFault(reading));
        ++i;
        for (const QString& status : reading.lines) {
            // unit may be null when AddParsedUnit failed; its status lines are still consumed so
            // they are not read as words.
            if (unit && slot < ClassUnit::SlotCount)
                unit->LoadUnitStatus(status, slot);
            ++slot;
        }
    }
    return i;
}

bool CSeries::LoadStandardSeries() {
    if (StoredContent().isEmpty())
        return false;
    const QStringList lines = StoredContent().split(QLatin1Char('\n'));
    // The stored text and bytes must be cleared before any textbook is added: AddBook calls
    // EnsureParsed, which would otherwise see the course as still stored and run this parse again.
    strContent.clear();
    contentBytes.clear();
    parseFaults.clear();
    if (lines.size() < 2)
        return false;
    ClassBook* book = nullptr;
    ClassUnit* unit = nullptr;
    const qsizetype n = lines.size();
    // A tag on the last line reads an empty name, which then becomes Unnamed.
    const auto lineAt = [&lines, n](qsizetype i) { return i < n ? lines.at(i) : QString(); };
    // Nothing of the content is lost: names that repeat or are empty are made unique, units
    // without a textbook and words without a unit get one, unknown words are held in place.
    for (qsizetype i = 0; i < n; ++i) {
        const QString line = TrimSpaces(lines.at(i));
        if (line == BookTag) {
            book = AddParsedBook(CleanText(lineAt(i + 1)), i);
            ++i;
            // Words after a new textbook tag must not fall into the previous textbook's unit.
            unit = nullptr;
        } else if (line == UnitTag) {
            unit = AddParsedUnit(book, CleanText(lineAt(i + 1)), i);
            ++i;
            // i ends on the last status line taken, and the loop's ++i moves past it.
            i = ReadStatusLines(lines, i, unit);
        } else if (line == EndSeriesTag) {
            break;
        } else if (line.isEmpty() || line == WordTag) {
            continue;
        } else {
            if (!unit) {
                AddParseFault(i, QStringLiteral("单词不属于任何单元，放入新单元"));
                unit = AddParsedUnit(book, Unnamed, i);
            }
            // A word the dictionary does not know is kept for a later run; other lines are damage.
            if (unit && !AddWordLine(*unit, line) && !LooksLikeWordLine(line))
                AddParseFault(i, QStringLiteral("无法识别的单词行，保留原行：%1").arg(line));
            else if (LooksDamaged(line))
                AddParseFault(i, QStringLiteral("含有无法识别的字符：%1").arg(line));
        }
    }
    return true;
}

QString CSeries::BuildContent() const {
    // The leading break and the break before each line give the same shape as the stored text, so
    // either can be written or parsed the same way.
    QString text = QStringLiteral("\n");
    for (const auto& book : books) {
        text += QLatin1Char('\n') + BookTag + QLatin1Char('\n') + book->BookName;
        ClassUnit* unit = nullptr;
        for (qint32 u = 0; book->GetUnitbyID(u, unit); ++u) {
            text += QLatin1Char('\n') + UnitTag + QLatin1Char('\n') + unit->UnitName;
            // All SlotCount status lines are written, empty or not, which ReadStatusLines reads
            // back into the same slots.
            for (qint16 slot = 0; slot < ClassUnit::SlotCount; ++slot)
                text += QLatin1Char('\n') + unit->GetUnitStatus(slot);
            unit->AppendWordLines(text);
        }
    }
    return text;
}

QString CSeries::GetSeriesSavStr() const {
    QString text;
    AppendSeriesSavStr(text);
    return text;
}

QString CSeries::HeadText() const {
    // Four lines without a trailing break; AppendSeriesSavStr supplies the break before the
    // content.
    return SeriesTag + QLatin1Char('\n') + SeriesName + QLatin1Char('\n') + SeriesDesc + QLatin1Char('\n') +
           QString::number(SeriesID);
}

void CSeries::AppendSeriesSavStr(QString& out) const {
    out += HeadText();
    // The content text holds every content line with the line break before it, the leading
    // empty line included, so a course never opened is written back exactly as it was read.
    const QString content = ContentText();
    // Content set through ReplaceContent may lack the leading break; without one the content's
    // first line would join the head's last line.
    if (!content.startsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
    out += content;
    out += QLatin1Char('\n');
    out += EndSeriesTag;
}

const QString& CSeries::StoredContent() const {
    // Decoded once and cached in the mutable text, so a const caller can read it.
    if (strContent.isEmpty() && !contentBytes.isEmpty())
        strContent = ModuleCrpt::DecodeText(contentBytes);
    return strContent;
}

void CSeries::SetStoredContent(const QString& text) {
    // Setting one form clears the other, so text and bytes never disagree about the content.
    strContent = text;
    contentBytes.clear();
}

void CSeries::SetStoredBytes(const QByteArray& bytes) {
    strContent.clear();
    contentBytes = bytes;
}

void CSeries::AppendSeriesSavBytes(QByteArray& out) const {
    // Once built, or when the content was set as text, the whole block is built as text and
    // encoded.
    if (!IsStored() || contentBytes.isEmpty()) {
        out += ModuleCrpt::EncodeText(GetSeriesSavStr());
        return;
    }
    out += ModuleCrpt::EncodeText(HeadText());
    // The file's own bytes go out unchanged, with no decode and encode round trip for a course
    // never opened.
    out += contentBytes;
    out += '\n';
    out += ModuleCrpt::EncodeText(EndSeriesTag);
}

bool CSeries::SetCurrBook(qint32 Index) {
    ClassBook* book = nullptr;
    if (!GetBookByID(Index, book))
        return false;
    // Sets the program's current textbook and records its index as the current user's last
    // textbook.
    ModuleDB2::CurrBook = book;
    if (ModuleDB2::CurrUser)
        ModuleDB2::CurrUser->nLastBook = static_cast<qint16>(Index);
    return true;
}

qint32 CSeries::BookNum() const {
    // Counts built textbooks only and does not build, so a course still stored reports 0, and
    // IsBookIDExist and BookName see no textbook either.
    return static_cast<qint32>(books.size());
}

qint32 CSeries::ValidUnitNum() {
    EnsureParsed();
    qint32 n = 0;
    for (const auto& book : books)
        n += book->ValidUnitNum();
    return n;
}

bool CSeries::IsBookIDExist(qint32 inBookID) const {
    return inBookID >= 0 && inBookID < BookNum();
}

QString CSeries::BookName(qint32 Index) const {
    return IsBookIDExist(Index) ? books[Index]->BookName : QString();
}

bool CSeries::ReName(const QString& newSeriesName) {
    const QString name = CleanText(newSeriesName);
    // Empty names and names IsRefusedName rejects leave the course unchanged.
    if (name.isEmpty() || WordBankText::IsRefusedName(name))
        return false;
    EnsureParsed();
    SeriesName = name;
    return true;
}

bool CSeries::ImportUserWordBook(const QString& vBookName, const QString& vWordStr) {
    EnsureParsed();
    QString name = CleanText(vBookName);
    ClassBook* book = nullptr;
    // An existing textbook of that name is reused, so the import adds units to it.
    if (!AddBook(name, book) && !GetBookByName(name, book))
        return false;
    const QStringList lines = vWordStr.split(QLatin1Char('\n'));
    if (lines.size() < 3)
        return false;
    ClassUnit* unit = nullptr;
    for (const QString& raw : lines) {
        const QString line = TrimSpaces(raw);
        if (line.isEmpty())
            continue;
        // A line starting with '#' opens a unit named by the rest. If AddUnit refuses it, unit
        // keeps the previous unit, and words before the first such line are dropped.
        if (line.startsWith(QLatin1Char('#'))) {
            QString unitName = line.mid(1);
            ClassUnit* added = nullptr;
            if (book->AddUnit(unitName, added, false))
                unit = added;
        } else if (unit) {
            AddWordLine(*unit, line);
        }
    }
    return true;
}

bool CSeries::DelBook(qint32 inBookID) {
    EnsureParsed();
    if (!IsBookIDExist(inBookID))
        return false;
    books.erase(books.begin() + inBookID);
    // IDs are renumbered to equal positions, since GetBookByID and BookName index books by ID.
    for (size_t i = 0; i < books.size(); ++i)
        books[i]->bookID = static_cast<qint16>(i);
    return true;
}

bool CSeries::AddBook(QString& BookName, ClassBook*& outBook) {
    // A textbook added beside content that was never built would be lost at the next save.
    EnsureParsed();
    BookName = CleanText(BookName);
    ClassBook* existing = nullptr;
    // A structure line as a name would read as a tag when the content is written back and parsed
    // again.
    if (BookName.isEmpty() || WordBankText::IsStructureLine(BookName) || FindBook(BookName, existing))
        return false;
    auto book = std::make_unique<ClassBook>();
    book->BookName = BookName;
    // The ID is the textbook's position, the rule DelBook keeps.
    book->bookID = static_cast<qint16>(books.size());
    book->ParentSeries = this;
    books.push_back(std::move(book));
    outBook = books.back().get();
    return true;
}

bool CSeries::FindBook(const QString& BookName, ClassBook*& outBook) const {
    for (const auto& book : books) {
        if (book->BookName == BookName) {
            outBook = book.get();
            return true;
        }
    }
    // outBook is cleared on a miss, so callers never see a stale pointer.
    outBook = nullptr;
    return false;
}

bool CSeries::GetBookByID(qint32 bookID, ClassBook*& outBook) {
    EnsureParsed();
    if (!IsBookIDExist(bookID)) {
        outBook = nullptr;
        return false;
    }
    outBook = books[bookID].get();
    return true;
}

bool CSeries::GetBookByName(const QString& BookName, ClassBook*& outBook) {
    EnsureParsed();
    return FindBook(BookName, outBook);
}

QString CSeries::ContentText() const {
    const QString& stored = StoredContent();
    // The stored text is empty once built, so the textbooks' own text is made then.
    return stored.isEmpty() ? BuildContent() : stored;
}

void CSeries::ReplaceContent(const QString& content) {
    books.clear();
    parseFaults.clear();
    // Line mapping is reset because fault lines for new content could not match the word bank
    // file.
    contentLine = 0;
    splitLines.clear();
    SetStoredContent(content);
}

void CSeries::Init(qint16 seID) {
    // Only the textbooks and ID are reset; stored content, names and parse faults stay as they
    // were.
    books.clear();
    SeriesID = seID;
}
