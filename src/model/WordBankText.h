#pragma once

#include <QString>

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
// A unit's status line damage left mostly digits at about its length, mended: what it still
// says, with 0 where it no longer does; "" for a line that is no such thing.
QString MendedStatusLine(const QString& line, qsizetype length);
// Whether a content line shows damage whatever the dictionary holds: bytes that decode to
// nothing, control characters, or braces around something that is no structure line.
bool LooksDamaged(const QString& line);

// Whether a word line reads as one ("written form # explanation"), known to the dictionary or
// not: its written form holds only Latin letters, digits, spaces, dots, apostrophes and hyphens.
bool LooksLikeWordLine(const QString& line);
// The written-form half of that test, for a line already known not to look damaged.
bool HasPlainWrittenForm(const QString& line);

// Why a name cannot be stored: "" when it can, else a sentence naming it.
QString NameProblem(const QString& name);

} // namespace WordBankText
