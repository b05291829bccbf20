#include "core/ModuleCrpt.h"

#include "core/DataBackup.h"
#include "core/DataPaths.h"
#include "core/ModulePubFunc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace ModulePubFunc;

namespace ModuleCrpt {

namespace {

const char* const CodePage = "GB18030";
// Windows' GBK has the euro sign as the single byte 0x80.
constexpr char Euro = '\x80';
constexpr QChar EuroSign(0x20AC);

// Decodes a file's bytes the way every reader of data files does; false when nothing is left.
bool DecodeLinesText(const QByteArray& bytes, QString& text) {
    text = DecodeText(bytes);
    text.remove(QLatin1Char('\r'));
    return !text.isEmpty();
}

bool SplitTextLines(const QByteArray& bytes, QStringList& lines) {
    QString text;
    if (!DecodeLinesText(bytes, text))
        return false;
    lines = text.split(QLatin1Char('\n'));
    return true;
}

bool EndsWithScrambledLineBreak(const QByteArray& scrambled) {
    const qsizetype n = scrambled.size();
    const auto plainAt = [&scrambled](qsizetype i) { return static_cast<char>(scrambled.at(i) ^ (i % 255)); };
    return n >= 2 && plainAt(n - 2) == '\r' && plainAt(n - 1) == '\n';
}

bool EveryLineFeedAfterCr(const QByteArray& bytes) {
    qsizetype at = bytes.indexOf('\n');
    if (at < 0)
        return false;
    for (; at >= 0; at = bytes.indexOf('\n', at + 1)) {
        if (at == 0 || bytes.at(at - 1) != '\r')
            return false;
    }
    return true;
}

} // namespace

void Scramble(QByteArray& bytes) {
    char* data = bytes.data();
    const qsizetype n = bytes.size();
    int key = 0;
    for (qsizetype i = 0; i < n; ++i) {
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ key);
        if (++key == 255)
            key = 0;
    }
}

bool UndoTextConversion(QByteArray& scrambled) {
    if (EndsWithScrambledLineBreak(scrambled) || !EveryLineFeedAfterCr(scrambled))
        return false;
    QByteArray undone = scrambled;
    undone.replace("\r\n", "\n");
    if (!EndsWithScrambledLineBreak(undone))
        return false;
    scrambled = std::move(undone);
    return true;
}

bool IsPlainName(const QString& path) {
    return path.endsWith(QLatin1String(".txt"), Qt::CaseSensitive);
}

QString DecodeText(const QByteArray& bytes) {
    QStringDecoder decoder(CodePage);
    if (!bytes.contains(Euro))
        return decoder.decode(bytes);
    // Windows' GBK reads a lone 0x80 as the euro sign, which GB18030 lacks: the text is decoded
    // in pieces around each 0x80 that starts a character (as a second byte it is a plain part).
    QString text;
    const char* data = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b == static_cast<unsigned char>(Euro)) {
            text += decoder.decode(QByteArrayView(data + start, i - start));
            text += EuroSign;
            start = ++i;
        } else if (b < 0x80 || b == 0xFF) {
            ++i;
        } else {
            // A lead byte: four bytes when a digit follows, else two.
            i += i + 1 < n && data[i + 1] >= '0' && data[i + 1] <= '9' ? 4 : 2;
        }
    }
    text += decoder.decode(QByteArrayView(data + start, n - start));
    return text;
}

namespace {

// GB18030 is stateless: a text's bytes are the bytes of its characters one after the other.
// Each BMP character is encoded once and remembered, which turns a save into table lookups.
class EncodingTable {
public:
    // Writes the bytes of one BMP character at out, which must have room for four; returns
    // their number (at most 4).
    int Write(char* out, char16_t c) {
        Entry& e = entries[c];
        if (e.size == 0) {
            QStringEncoder encoder(CodePage);
            const QByteArray bytes = encoder.encode(QStringView(&c, 1));
            e.size = static_cast<quint8>(std::min<qsizetype>(bytes.size(), sizeof e.bytes));
            std::copy_n(bytes.constData(), e.size, e.bytes);
        }
        // A fixed-size copy is one move; the bytes past the character's are overwritten next.
        std::memcpy(out, e.bytes, sizeof e.bytes);
        return e.size;
    }

private:
    struct Entry {
        quint8 size = 0;
        char bytes[4] = {};
    };
    std::vector<Entry> entries = std::vector<Entry>(0x10000);
};

} // namespace

namespace {

// Whether the four characters from chars are ASCII, one byte each.
bool FourAscii(const QChar* chars) {
    return ((chars[0].unicode() | chars[1].unicode() | chars[2].unicode() | chars[3].unicode()) & 0xFF80) == 0;
}

// A surrogate goes through the converter: a pair whole, a lone half followed by a space that
// makes the converter give it up (as a substitute byte) instead of waiting for more. Returns the
// characters it took.
qsizetype EncodeSurrogate(const QString& text, qsizetype i, char*& p) {
    const char16_t c = text.at(i).unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode());
    QStringEncoder encoder(CodePage);
    QByteArray bytes;
    if (pair) {
        bytes = encoder.encode(QStringView(text).mid(i, 2));
    } else {
        const char16_t alone[] = {c, u' '};
        bytes = encoder.encode(QStringView(alone, 2));
        bytes.chop(1);
    }
    p = std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), 8), p);
    return pair ? 2 : 1;
}

} // namespace

QByteArray EncodeText(const QString& text) {
    static EncodingTable table;
    const qsizetype n = text.size();
    // No character takes more than four bytes.
    QByteArray out(n * 4, Qt::Uninitialized);
    char* p = out.data();
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < n;) {
        // Runs of ASCII, most of a data file, four characters at a time.
        if (i + 4 <= n && FourAscii(chars + i)) {
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<char>(chars[i + k].unicode());
            p += 4;
            i += 4;
            continue;
        }
        const char16_t c = chars[i].unicode();
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
        } else if (c == EuroSign.unicode()) {
            *p++ = Euro;
        } else if (!QChar::isSurrogate(c)) {
            p += table.Write(p, c);
        } else {
            i += EncodeSurrogate(text, i, p);
            continue;
        }
        ++i;
    }
    out.truncate(p - out.constData());
    return out;
}

bool ReadFileBytes(const QString& path, QByteArray& bytes) {
    if (TrimSpaces(path).isEmpty())
        return false;
    QFile file(ResolvePath(DataPaths::ForReading(path)));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    // What cannot be read is not replaced: it may hold all a learner made.
    const QString target = ResolvePath(DataPaths::ForWriting(path));
    const QFileInfo existing(target);
    if (existing.exists() && !(existing.isFile() && existing.isReadable()))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool CrptFileCopy(const QString& source, const QString& target) {
    if (IsPlainName(target)) {
        CopyFileQuietly(source, target);
        DeleteFileIfExists(source);
        return false;
    }
    if (TrimSpaces(source).isEmpty() || TrimSpaces(target).isEmpty() || !FileExists(source))
        return false;
    QByteArray bytes;
    if (!ReadFileBytes(source, bytes))
        return false;
    Scramble(bytes);
    return WriteFileBytes(target, bytes);
}

QString DecodeForeignText(const QByteArray& bytes) {
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return DecodeText(bytes);
}

bool ReadForeignTextLines(const QString& path, QStringList& lines) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes) || bytes.isEmpty())
        return false;
    QString text = DecodeForeignText(bytes);
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return false;
    lines = text.split(QLatin1Char('\n'));
    return true;
}

bool ReadTextLines(const QString& path, QStringList& lines) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes) || bytes.isEmpty())
        return false;
    return SplitTextLines(bytes, lines);
}

bool ReadDataLines(const QString& path, QStringList& lines, bool* converted) {
    QString text;
    if (!ReadDataText(path, text, converted))
        return false;
    lines = text.split(QLatin1Char('\n'));
    return true;
}

bool DataLinesOf(QByteArray bytes, bool plain, QStringList& lines) {
    if (!plain)
        Scramble(bytes);
    return SplitTextLines(bytes, lines);
}

bool ReadDataText(const QString& path, QString& text, bool* converted) {
    if (!FileExists(path))
        return false;
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes) || bytes.isEmpty())
        return false;
    if (!IsPlainName(path)) {
        const bool undone = UndoTextConversion(bytes);
        if (converted)
            *converted = undone;
        Scramble(bytes);
    }
    return DecodeLinesText(bytes, text);
}

QByteArray DataBytesOf(const QString& text, bool plain) {
    return DataBytesOfEncoded(EncodeText(text), plain);
}

QByteArray DataBytesOfEncoded(QByteArray encoded, bool plain) {
    encoded.append("\r\n");
    if (!plain)
        Scramble(encoded);
    return encoded;
}

bool WriteDataText(const QString& path, const QString& text) {
    if (TrimSpaces(text).isEmpty())
        return DataBackup::IsLeftAlone(path);
    return WriteDataBytes(path, EncodeText(text));
}

bool WriteDataBytes(const QString& path, QByteArray encoded) {
    // The learner was told at start that this file is left as it is.
    if (DataBackup::IsLeftAlone(path))
        return true;
    if (encoded.isEmpty() || !FolderExists(ParentFolderOf(DataPaths::ForWriting(path))))
        return false;
    const QByteArray bytes = DataBytesOfEncoded(std::move(encoded), IsPlainName(path));
    if (!WriteFileBytes(path, bytes))
        return false;
    DataBackup::NoteWritten(path, bytes);
    return true;
}

} // namespace ModuleCrpt
