#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Storage of data files: scrambled or plain by name, text in the GB18030 code page.
namespace ModuleCrpt {

// XOR of byte i with (i mod 255); the same call scrambles and unscrambles.
void Scramble(QByteArray& bytes);
// True when a file of this name is stored plain: the name ends in lower-case ".txt".
bool IsPlainName(const QString& path);

QString DecodeText(const QByteArray& bytes);
// A text file from outside the program: UTF-8 or UTF-16 when a byte-order mark says so, UTF-8
// when the bytes are valid UTF-8 and not plain ASCII, else GB18030 as the data files are.
QString DecodeForeignText(const QByteArray& bytes);
QByteArray EncodeText(const QString& text);

// Reads a whole file; false when it is missing, not a regular file, or unreadable.
bool ReadFileBytes(const QString& path, QByteArray& bytes);
// Replaces a file atomically: the old content stays whole until the new one is complete. A file
// that is there but cannot be read (or is no file) is never replaced.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

bool CrptFileCopy(const QString& source, const QString& target);
bool ReadTextLines(const QString& path, QStringList& lines);
// ReadTextLines for a file written elsewhere, decoded by DecodeForeignText.
bool ReadForeignTextLines(const QString& path, QStringList& lines);
// A scrambled file that went through a text conversion is read as it was written; converted
// (when given) tells whether that happened.
bool ReadDataLines(const QString& path, QStringList& lines, bool* converted = nullptr);
// The lines ReadDataLines gives for a data file's bytes, read elsewhere (unscrambled unless plain).
bool DataLinesOf(QByteArray bytes, bool plain, QStringList& lines);
// ReadDataLines without the split: the decoded text with every CR removed.
bool ReadDataText(const QString& path, QString& text, bool* converted = nullptr);
// A tool that took a scrambled file for text put a CR before every LF byte, and every byte after
// the first such CR then unscrambles with the wrong key. Takes those CRs out when only then the
// bytes end with the closing line break every written file has; returns whether it did.
bool UndoTextConversion(QByteArray& scrambled);
// The bytes WriteDataText writes for a text: a closing line break, scrambled unless plain.
QByteArray DataBytesOf(const QString& text, bool plain);
// DataBytesOf for a text already encoded (EncodeText).
QByteArray DataBytesOfEncoded(QByteArray encoded, bool plain);
// Returns whether the file was written; a missing folder or a blank text writes nothing. A file
// left alone as unreadable (DataBackup::LeaveAlone) is not written and counts as saved.
bool WriteDataText(const QString& path, const QString& text);
// WriteDataText for a text already encoded (EncodeText), without its closing line break.
bool WriteDataBytes(const QString& path, QByteArray encoded);

} // namespace ModuleCrpt
