#pragma once

#include <QString>
#include <QStringList>

// The structure lines of the word bank file. A name or a word line that reads as one of them
// would end a course, textbook or unit early at the next start, so none may enter the bank.
namespace WordBankText {

extern const QString BankTag;
extern const QString SeriesTag;
extern const QString EndSeriesTag;
extern const QString EndTag;
extern const QString BookTag;
extern const QString UnitTag;
extern const QString WordTag;
// The start of the name of a course, textbook or unit a parent made.
extern const QString CustomMarker;

// Whether the reader would take this text, as it would be stored, for a structure line.
bool IsStructureLine(const QString& text);
// Whether a line is a unit's status line as written: ASCII digits only.
bool IsDigitsOnly(const QString& line);
// What a line where a unit's status line is expected stands for: the status lines it gives,
// each of the given length, and whether it was damaged. A status line as written is that many
// digits, three per score of 0 to 100. A line that damage left mostly digits is still status:
// lines joined by a lost line break are split again, a line of about the length is mended with
// 0 where it no longer says anything (a score above 100 in it included), and a joined line that cannot
// be split between the learners gives each of them zeros, never another learner's scores. No
// lines for a line that is no status line.
struct StatusReading {
    QStringList lines;
    bool damaged = false;
};
StatusReading ReadStatusLine(const QString& line, qsizetype length);
// Why a damaged status line was read as it was, in the program's language.
QString StatusFault(const StatusReading& reading);
// Whether a content line shows damage whatever the dictionary holds: bytes that decode to
// nothing, control characters, or braces around something that is no structure line.
bool LooksDamaged(const QString& line);

// Whether a word line reads as one ("written form # explanation"), known to the dictionary or
// not: its written form holds only Latin letters, digits, spaces, dots, apostrophes and hyphens.
bool LooksLikeWordLine(const QString& line);
// The written-form half of that test, for a line already known not to look damaged.
bool HasPlainWrittenForm(const QString& line);
// The usual word line, an ASCII written form before any "#" and nothing unreadable, settled in
// one pass: true only when HasPlainWrittenForm holds and LooksDamaged does not.
bool IsPlainWordLine(const QString& line);

// Whether a name is refused wherever a parent gives one: a structure line, or anything the reader
// would call damage (braces around other text, control characters, undecodable bytes).
bool IsRefusedName(const QString& name);

// Why a name cannot be stored: "" when it can, else a sentence naming it.
QString NameProblem(const QString& name);

} // namespace WordBankText
