/*
 * Cleans and compares word text, reads leading numbers and finds data files whose names may differ
 * in letter case. The text helpers return their input untouched when nothing changes, so the
 * common clean case allocates nothing. The file helpers pass a path through DataPaths and then
 * ResolvePath before touching the disk, and deleting or copying ignores failures.
 */
#include "core/ModulePubFunc.h"

#include "core/DataPaths.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <limits>

namespace ModulePubFunc {

QString TrimSpaces(const QString& text) {
    const QStringView trimmed = TrimSpaces(QStringView(text));
    // Returns the caller's text itself when nothing was trimmed, so no new string is built.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

namespace {

// Tab, CR, LF and character code 8: the controls that CleanText and WordKey drop.
bool IsRemovedControl(char16_t c) {
    return c == u'\t' || c == u'\r' || c == u'\n' || c == 8;
}

// Whether CleanText would change nothing: the common case of data files, kept allocation-free.
bool IsClean(const QString& text) {
    if (text.isEmpty())
        return true;
    if (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))
        return false;
    char16_t previous = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (IsRemovedControl(c) || (c == u' ' && previous == u' '))
            return false;
        previous = c;
    }
    return true;
}

} // namespace

QStringView TrimSpaces(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// Drops the controls, collapses each run of spaces to one and trims the ends. A control is removed
// before the run check, so spaces it separated merge: "  a \t b " becomes " a b " and then "a b".
QString CleanText(const QString& text) {
    if (IsClean(text))
        return text;
    QString t(text.size(), Qt::Uninitialized);
    QChar* out = t.data();
    qsizetype n = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (IsRemovedControl(c))
            continue;
        // Collapsing runs of spaces to one is what repeated pair replacement converges to.
        if (c == u' ' && n > 0 && out[n - 1] == QLatin1Char(' '))
            continue;
        out[n++] = qc;
    }
    t.truncate(n);
    return TrimSpaces(t);
}

// An empty text gives one empty line, and a text ending in a line break gives an empty last line,
// because split keeps empty parts.
QStringList SplitLines(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    return plain.split(QLatin1Char('\n'));
}

// Valid means 2 to 24 characters after cleaning, no doubled "-", "'" or ".", and only A to Z in
// either case, ".", space, apostrophe and hyphen. "o'clock" passes; "a", "well--known" and "café"
// fail.
bool IsValidEnglish(const QString& text) {
    const QString t = CleanText(text);
    if (t.size() <= 1 || t.size() >= 25)
        return false;
    if (t.contains(QLatin1String("--")) || t.contains(QLatin1String("''")) ||
        t.contains(QLatin1String("..")))
        return false;
    for (const QChar c : UpperCase(t)) {
        const ushort u = c.unicode();
        const bool letter = u >= 'A' && u <= 'Z';
        if (!letter && u != '.' && u != ' ' && u != '\'' && u != '-')
            return false;
    }
    return true;
}

// Turns the full-width semicolon and comma into their ASCII forms and removes every space, so
// texts typed with either punctuation compare equal.
QString NormalizeChinese(const QString& text) {
    QString t = text;
    t.replace(QChar(0xFF1B), QLatin1Char(';'));
    t.replace(QChar(0xFF0C), QLatin1Char(','));
    t.remove(QLatin1Char(' '));
    return t;
}

bool IsDroppedFromKey(QChar c) {
    const char16_t u = c.unicode();
    return IsRemovedControl(u) || u == u' ' || u == u'.' || u == u'-';
}

// Example: "Mr. Smith-Jones" gives "MRSMITHJONES". No trimming or collapsing is needed, since
// every space goes.
QString WordKey(const QString& text) {
    // Cleaning and then removing every space, "." and "-" leaves every other character.
    QString key(text.size(), Qt::Uninitialized);
    QChar* out = key.data();
    qsizetype n = 0;
    for (const QChar c : text) {
        if (!IsDroppedFromKey(c))
            out[n++] = c;
    }
    key.truncate(n);
    return UpperCase(std::move(key));
}

QString UpperCase(QString text) {
    // Words are nearly always plain ASCII, and Qt's general case mapping is slow.
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto unchanged = [](char16_t c) { return c < 0x80 && (c < u'a' || c > u'z'); };
    while (i < n && unchanged(text.at(i).unicode()))
        ++i;
    if (i == n)
        return text;
    QChar* out = text.data(); // copies only a text that is shared
    for (; i < n; ++i) {
        const char16_t c = out[i].unicode();
        // The positions before i are already upper case, and toUpper leaves them alone, so handing
        // over the whole text gives the same result as a full toUpper.
        if (c >= 0x80)
            return text.toUpper();
        if (c >= u'a' && c <= u'z')
            out[i] = QChar(static_cast<char16_t>(c - u'a' + u'A'));
    }
    return text;
}

// Reads optional spaces or tabs, a sign, digits and an optional fraction, with no exponent, then
// rounds down: " -3.7" gives -4, ".5" gives 0 and "1e5" gives 1, while "abc", "+" and "." give 0.
qint64 LeadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9')
        ++i;
    qsizetype end = i;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9')
            ++i;
        end = i;
    }
    if (end == digitsStart || (end == digitsStart + 1 && text.at(digitsStart) == QLatin1Char('.')))
        return 0;
    const double value = std::floor(text.mid(start, end - start).toDouble());
    // Results are clamped to half the qint64 range. Because the test is written as !(value > lo),
    // a NaN also goes to lo.
    constexpr double lo = static_cast<double>(std::numeric_limits<qint64>::min() / 2);
    constexpr double hi = static_cast<double>(std::numeric_limits<qint64>::max() / 2);
    if (!(value > lo))
        return static_cast<qint64>(lo);
    if (!(value < hi))
        return static_cast<qint64>(hi);
    return static_cast<qint64>(value);
}

qint16 LeadingNumber16(const QString& text) {
    const qint64 v = LeadingNumber(text);
    if (v < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (v > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(v);
}

// A blank path does nothing. A folder or a missing file is left alone, and a failed removal is
// ignored.
void DeleteFileIfExists(const QString& path) {
    const QString p = TrimSpaces(path);
    if (p.isEmpty())
        return;
    const QString resolved = ResolvePath(DataPaths::ForReading(p));
    if (QFileInfo(resolved).isFile())
        QFile::remove(resolved);
}

void CopyFileQuietly(const QString& source, const QString& target) {
    const QString from = ResolvePath(DataPaths::ForReading(source));
    const QString to = ResolvePath(DataPaths::ForWriting(target));
    if (!QFileInfo(from).isFile() || QFileInfo(from) == QFileInfo(to))
        return;
    // QFile::copy does not overwrite an existing file, so the target is removed first. The
    // same-file check above keeps this from deleting the source.
    QFile::remove(to);
    QFile::copy(from, to);
}

// Keeps the trailing separator, whichever of "/" or "\" comes last: "a/b\c.txt" gives "a/b\" and
// "c.txt" gives "".
QString ParentFolderOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')),
                                   path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

namespace {

// Finds the entry of a folder whose name equals the given one without regard to letter case.
QString MatchEntry(const QString& folder, const QString& name) {
    // An empty folder means the root of an absolute path. Hidden and system entries count, and
    // among names that differ only in case the first one listed wins.
    const QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

} // namespace

// A path that is empty or exists as given comes back unchanged. Otherwise it is rebuilt with "/"
// separators and no empty parts; a relative path starts from ".", whose "./" is cut off at the
// end. Example: with dat/apple.enw on disk, "dat\APPLE.enw" gives "dat/apple.enw".
QString ResolvePath(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = normalized.startsWith(QLatin1Char('/'));
    const QStringList parts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QString() : QStringLiteral(".");
    qsizetype i = 0;
    // Keep the longest prefix that exists as written; match the rest by name.
    for (; i < parts.size(); ++i) {
        const QString next = current + QLatin1Char('/') + parts.at(i);
        if (!QFileInfo::exists(next))
            break;
        current = next;
    }
    for (; i < parts.size(); ++i) {
        const QString entry = MatchEntry(current, parts.at(i));
        if (entry.isEmpty())
            break;
        current += QLatin1Char('/') + entry;
    }
    // What does not exist in any letter case keeps the spelling it was given.
    for (; i < parts.size(); ++i)
        current += QLatin1Char('/') + parts.at(i);
    if (!absolute)
        current = current.mid(2);
    return current;
}

// An empty path is false at once. Only a regular file counts here, and only a folder counts in
// FolderExists.
bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(ResolvePath(DataPaths::ForReading(path))).isFile();
}

bool FolderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(ResolvePath(DataPaths::ForReading(path))).isDir();
}

// Example: 7 and "abc" give CR LF and then "0007:abc"; numbers above 9999 take more digits.
QString NumberedLine(qsizetype lineNumber, const QString& line) {
    return QStringLiteral("\r\n%1:%2").arg(lineNumber, 4, 10, QLatin1Char('0')).arg(line);
}

} // namespace ModulePubFunc
