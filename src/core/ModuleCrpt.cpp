#include "core/ModuleCrpt.h"

#include "core/ModulePubFunc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace ModulePubFunc;

namespace ModuleCrpt {

namespace {

const char* const CodePage = "GB18030";

// Splits decoded text into lines the way every reader of data files does.
bool SplitTextLines(const QByteArray& bytes, QStringList& lines) {
    QString text = DecodeText(bytes);
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return false;
    lines = text.split(QLatin1Char('\n'));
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

bool IsPlainName(const QString& path) {
    return path.endsWith(QLatin1String(".txt"), Qt::CaseSensitive);
}

QString DecodeText(const QByteArray& bytes) {
    QStringDecoder decoder(CodePage);
    return decoder.decode(bytes);
}

QByteArray EncodeText(const QString& text) {
    QStringEncoder encoder(CodePage);
    return encoder.encode(text);
}

bool ReadFileBytes(const QString& path, QByteArray& bytes) {
    if (TrimSpaces(path).isEmpty())
        return false;
    QFile file(ResolvePath(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(ResolvePath(path));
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

bool ReadTextLines(const QString& path, QStringList& lines) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes) || bytes.isEmpty())
        return false;
    return SplitTextLines(bytes, lines);
}

bool ReadDataLines(const QString& path, QStringList& lines) {
    if (!FileExists(path))
        return false;
    if (IsPlainName(path))
        return ReadTextLines(path, lines);
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes) || bytes.isEmpty())
        return false;
    Scramble(bytes);
    return SplitTextLines(bytes, lines);
}

bool WriteDataText(const QString& path, const QString& text) {
    if (!FolderExists(ParentFolderOf(path)))
        return false;
    if (TrimSpaces(text).isEmpty())
        return false;
    QByteArray bytes = EncodeText(text + QStringLiteral("\r\n"));
    if (!IsPlainName(path))
        Scramble(bytes);
    return WriteFileBytes(path, bytes);
}

} // namespace ModuleCrpt
