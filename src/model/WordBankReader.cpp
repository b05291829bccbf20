/*
 * The reader moves one cursor, i, through the decoded lines and sorts each non-blank line:
 * "{SERIES}" starts a block through ReadBlock, a stray "{BOOK}" or "{UNIT}" gets a rescued course
 * through ReadContentWithoutBlock, "{END}" is remembered, and any other line joins a skipped range
 * that is reported as one fault before the next block. AddCourse hands the header to the bank,
 * then ReadContent passes every content line through CheckContentLine, whose Place state tracks
 * whether a name, a status line or a word line comes next. A course keeps its raw bytes only when
 * FindLineEnds could map lines to bytes, no line changed and no fault arose; otherwise it keeps
 * text rebuilt from its lines.
 */
#include "model/WordBankReader.h"

#include "core/ModulePubFunc.h"
#include "model/CWordBank.h"
#include "model/ClassUnit.h"
#include "model/WordBankText.h"

#include <algorithm>

using namespace ModulePubFunc;
using namespace WordBankText;

namespace {

// The name given to a course rescued from textbooks and units that stand outside any block when no
// usable name survives; it begins with the same text as CustomMarker.
const QString RescuedName = QStringLiteral("<自定义>恢复的教程");

// A name a damaged line still gives: text without undecodable bytes or control characters.
bool IsUsableName(const QString& name) {
    // Empty text, U+FFFD and every C0 control character, tab included, disqualify a name;
    // LooksDamaged lets tab pass.
    return !name.isEmpty() && std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QChar::ReplacementCharacter || c.unicode() < 0x20;
    });
}

// QString::toInt fails on overflow, so an ID too large for int counts as no number.
bool IsNumber(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

// lines and bank are held by reference, so both must outlive the reader.
WordBankReader::WordBankReader(const QStringList& lines, CWordBank& bank, LoadResult& result,
                               const QByteArray& plainBytes)
    : lines(lines), bank(bank), result(result), bytes(plainBytes) {
    FindLineEnds();
}

void WordBankReader::FindLineEnds() {
    // A CR before the closing line break is the only one the bytes of a decoded line may hide.
    const qsizetype cr = bytes.indexOf('\r');
    // A CR anywhere but just before the last LF makes byte positions disagree with decoded line
    // lengths, so no mapping is kept. For example, "a\nb\r\n" has its CR at 3 = 5 - 2 and is kept.
    // Empty bytes leave lineEnds empty as well.
    if (bytes.isEmpty() || (cr >= 0 && cr != bytes.size() - 2))
        return;
    lineEnds.reserve(lines.size());
    // The check below expects one LF fewer than lines, as when the list comes from splitting at
    // every LF: "a\nb\n" gives three lines and two LFs.
    for (qsizetype at = bytes.indexOf('\n'); at >= 0; at = bytes.indexOf('\n', at + 1))
        lineEnds.push_back(at);
    // An undecodable byte sequence that took a line break with it leaves the lines apart from the bytes.
    if (static_cast<qsizetype>(lineEnds.size()) != lines.size() - 1)
        lineEnds.clear();
}

QString WordBankReader::Line(qsizetype index) const {
    // Past the end this gives an empty string, so a lookahead beyond the last line reads as a
    // blank line.
    return index < lines.size() ? TrimSpaces(lines.at(index)) : QString();
}

// The loop header never advances i: each branch moves it itself, Skip by one line and the block
// readers past the whole block.
void WordBankReader::Read(qsizetype first, const std::function<void(qint32)>& onCourse) {
    progress = onCourse;
    for (i = first; i < lines.size();) {
        const QString line = Line(i);
        if (line.isEmpty()) {
            ++i;
        } else if (line == EndTag) {
            // An "{END}" followed only by blank lines ends the file cleanly; any later non-blank
            // line makes NoteLineAfterEnd report it and forget it.
            ReportSkipped();
            endLine = i++;
        } else {
            NoteLineAfterEnd();
            if (line == SeriesTag)
                ReadBlock();
            else if (line == BookTag || line == UnitTag)
                ReadContentWithoutBlock();
            else
                Skip();
        }
    }
    // Lines skipped at the very end of the file are reported here.
    ReportSkipped();
    if (endLine < 0)
        result.AddFault(static_cast<qint32>(lines.size()),
                        QStringLiteral("文件没有结束行“%1”，可能没有写完整").arg(EndTag));
}

// blockLine is one-based and names the "{SERIES}" line itself.
void WordBankReader::ReadBlock() {
    ReportSkipped();
    const auto blockLine = static_cast<qint32>(i + 1);
    Header header;
    ++i;
    // Name, description and ID are taken in that order and stop at the first structure line, so a
    // cut-short header leaves later fields empty instead of eating the content. For example,
    // "{SERIES}", "Name", "{BOOK}" gives an empty description and ID.
    for (QString* field : {&header.name, &header.desc, &header.idLine}) {
        if (i >= lines.size() || IsStructureLine(lines.at(i)))
            break;
        *field = CleanText(lines.at(i++));
    }
    AddCourse(header, blockLine);
}

void WordBankReader::ReadContentWithoutBlock() {
    Header header;
    // This must come before ReportSkipped: taking the header shrinks the skipped range, so the
    // header lines are not also reported as skipped.
    const bool found = TakeHeaderFromSkipped(header);
    ReportSkipped();
    const auto blockLine = static_cast<qint32>(i + 1);
    if (!IsUsableName(header.name)) {
        header.name = RescuedName;
        CSeries* taken = nullptr;
        // Numbers from 2 upward until the bank has no course by that name: if the plain name and
        // "(2)" are taken, the course gets "(3)".
        for (int n = 2; bank.GetSeriesByName(header.name, taken); ++n)
            header.name = QStringLiteral("%1 (%2)").arg(RescuedName).arg(n);
    }
    result.AddFault(blockLine, found ? QStringLiteral("教程的开始行已损坏，按其后的名称和编号读出教程“%1”").arg(header.name)
                                     : QStringLiteral("这里的教材和单元不属于任何教程，放入新教程“%1”").arg(header.name));
    AddCourse(header, blockLine);
}

void WordBankReader::AddCourse(const Header& header, qint32 blockLine) {
    if (progress)
        progress(++courses);
    // Progress is counted before the bank sees the course. The content is read even when the bank
    // returns no course, so the cursor passes the block either way and its content is dropped.
    CSeries* course = bank.AddStoredSeries(header.name, header.desc, header.idLine, blockLine, result);
    const qsizetype first = i;
    // The fault count from before the content is read shows below whether any line raised a fault.
    const qsizetype faults = result.Faults().size();
    Content content;
    ReadContent(header.name, blockLine, content);
    if (!course)
        return;
    course->contentLine = static_cast<qint32>(first + 1);
    course->splitLines = std::move(content.splitLines);
    // Each content line's bytes follow the line break before it.
    if (!content.asInFile)
        course->SetStoredContent(content.mended);
    else if (result.Faults().size() == faults && first > 0 && content.end > first && !lineEnds.empty())
        course->SetStoredBytes(bytes.sliced(lineEnds[first - 1], lineEnds[content.end - 1] - lineEnds[first - 1]));
    else
        course->SetStoredContent(JoinedLines(first, content.end));
}

QString WordBankReader::JoinedLines(qsizetype from, qsizetype to) const {
    // The size is summed first so the text is allocated once. Lines are taken untrimmed, and an
    // empty range gives an empty string.
    qsizetype size = 0;
    for (qsizetype k = from; k < to; ++k)
        size += lines.at(k).size() + 1;
    QString text;
    text.reserve(size);
    for (qsizetype k = from; k < to; ++k) {
        text += QLatin1Char('\n');
        text += lines.at(k);
    }
    return text;
}

void WordBankReader::ReadContent(const QString& courseName, qint32 blockLine, Content& content) {
    const qsizetype first = i;
    // Each block starts expecting word lines. "{SERIES}" and "{END}" stop the content without
    // being consumed, so Read handles them.
    place = Place::Word;
    for (qsizetype contentLines = 0; i < lines.size(); ++i) {
        const QString line = Line(i);
        if (line == EndSeriesTag) {
            content.end = i++;
            return;
        }
        if (line == SeriesTag || line == EndTag)
            break;
        const QString stored = CheckContentLine(line);
        // contentLines counts stored lines, including those added by splitting. A joined line that
        // is the 4th content line and gives three status lines pushes 5 and 6 into splitLines.
        ++contentLines;
        // The stored line is the trimmed one, so a line that lost surrounding spaces counts as
        // changed; isSharedWith settles the usual case without comparing characters.
        if (stored.isSharedWith(lines.at(i)) || stored == lines.at(i)) {
            if (!content.asInFile)
                content.mended += QLatin1Char('\n') + stored;
            continue;
        }
        // The text is built only once a line is stored otherwise than the file has it.
        if (content.asInFile) {
            content.asInFile = false;
            // The lines already passed are still as in the file, so they are joined untrimmed
            // here.
            content.mended = JoinedLines(first, i);
        }
        content.mended += QLatin1Char('\n') + stored;
        for (qsizetype extra = stored.count(QLatin1Char('\n')); extra > 0; --extra)
            content.splitLines.push_back(++contentLines);
    }
    // The lines ran out, or another block began, before "{END_SERIES}".
    content.end = i;
    result.AddFault(blockLine, QStringLiteral("教程“%1”没有结束行“%2”，它后面的内容可能缺失").arg(courseName, EndSeriesTag));
}

QString WordBankReader::CheckContentLine(const QString& line) {
    if (line == BookTag || line == UnitTag) {
        place = Place::Name;
        // After "{BOOK}" only a name follows. After "{UNIT}" the name is followed by
        // ClassUnit::SlotCount status lines.
        statusLinesLeft = line == UnitTag ? ClassUnit::SlotCount : 0;
        return line;
    }
    const auto lineNumber = static_cast<qint32>(i + 1);
    Place here = place;
    if (here == Place::Name) {
        place = statusLinesLeft > 0 ? Place::Status : Place::Word;
    } else if (here == Place::Status) {
        const StatusReading reading = ReadStatusLine(line, ClassUnit::StatusLength);
        // A missing status line leaves this line to be read as a word.
        if (reading.lines.isEmpty()) {
            here = place = Place::Word;
        } else {
            // A joined line counts for every status line it gives, so the lines expected after it
            // shrink by that many.
            statusLinesLeft -= static_cast<int>(reading.lines.size());
            if (statusLinesLeft <= 0)
                place = Place::Word;
            if (reading.damaged) {
                // Stored mended, so that a course never opened is written back whole.
                result.AddFault(lineNumber, StatusFault(reading) + QStringLiteral("：") + line);
                // The lines are joined with LF, and ReadContent counts each extra one as an added
                // content line.
                return reading.lines.join(QLatin1Char('\n'));
            }
        }
    }
    if (here == Place::Word && IsPlainWordLine(line))
        return line;
    // Only a line read as a word can be refused for its written form; empty lines and "{WORD}"
    // pass. Names and status lines are checked for damage alone. The line is stored either way.
    const bool badWord = here == Place::Word && !line.isEmpty() && line != WordTag && !HasPlainWrittenForm(line);
    if (badWord || LooksDamaged(line))
        result.AddFault(lineNumber, QStringLiteral("含有损坏的字符：%1").arg(line));
    return line;
}

bool WordBankReader::TakeHeaderFromSkipped(Header& header) {
    if (skippedFrom < 0)
        return false;
    // The skipped range ends at a non-empty line: the ID, after the name and the description.
    // Damage that took line breaks with it leaves fewer lines: the ID alone is worth most.
    const qsizetype id = skippedTo;
    // If the last skipped line is not a number, nothing is taken and the whole range stays to be
    // reported.
    if (!IsNumber(CleanText(lines.at(id))))
        return false;
    header.idLine = CleanText(lines.at(id));
    skippedTo = id - 1;
    if (id - 2 >= skippedFrom) {
        header.name = CleanText(lines.at(id - 2));
        header.desc = CleanText(lines.at(id - 1));
        skippedTo = id - 3;
    }
    // Blank lines left at the end of the range are dropped, and a range with nothing left is
    // cleared.
    while (skippedTo >= skippedFrom && Line(skippedTo).isEmpty())
        --skippedTo;
    if (skippedTo < skippedFrom)
        skippedFrom = skippedTo = -1;
    return true;
}

void WordBankReader::Skip() {
    // Blank lines between skipped lines fall inside the range.
    if (skippedFrom < 0)
        skippedFrom = i;
    skippedTo = i++;
}

void WordBankReader::ReportSkipped() {
    if (skippedFrom < 0)
        return;
    const auto from = static_cast<qint32>(skippedFrom + 1);
    // One fault covers the whole range: it gives the one-based first and last line, or quotes the
    // line when the range holds only one.
    result.AddFault(from, skippedTo > skippedFrom
                              ? QStringLiteral("无法识别，跳过了第 %1 到第 %2 行").arg(from).arg(skippedTo + 1)
                              : QStringLiteral("无法识别，跳过了这一行：%1").arg(Line(skippedFrom)));
    skippedFrom = skippedTo = -1;
}

void WordBankReader::NoteLineAfterEnd() {
    if (endLine < 0)
        return;
    // The fault names the "{END}" line once; clearing endLine makes Read ask for a later "{END}".
    result.AddFault(static_cast<qint32>(endLine + 1),
                    QStringLiteral("结束行“%1”后面还有内容，继续读取").arg(EndTag));
    endLine = -1;
}
