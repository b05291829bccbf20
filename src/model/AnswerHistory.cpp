#include "model/AnswerHistory.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"

#include <QFile>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace {

constexpr quint32 SnapshotMark = 0x50485331; // "PHS1"
// The snapshot is made again once this much text follows it.
constexpr qint64 SnapshotStep = 64 * 1024;
constexpr qint64 SnapshotGuard = 64;

// The fields of one line, or false when it is not "time key mode right".
bool SplitLine(const char* begin, const char* end, qint64& time, QByteArrayView& key, qint16& mode, bool& right) {
    const char* p = begin;
    const auto number = std::from_chars(p, end, time);
    if (number.ec != std::errc() || number.ptr == end || *number.ptr != ' ')
        return false;
    p = number.ptr + 1;
    const char* keyEnd = static_cast<const char*>(memchr(p, ' ', static_cast<size_t>(end - p)));
    if (!keyEnd || keyEnd == p)
        return false;
    key = QByteArrayView(p, keyEnd - p);
    const auto modeParsed = std::from_chars(keyEnd + 1, end, mode);
    if (modeParsed.ec != std::errc() || end - modeParsed.ptr != 2 || modeParsed.ptr[0] != ' ' ||
        (modeParsed.ptr[1] != '0' && modeParsed.ptr[1] != '1'))
        return false;
    right = modeParsed.ptr[1] == '1';
    return true;
}

// The key list as QDataStream writes a QStringList, read one key at a time: a damaged count
// must not make room for millions of keys before the file runs out.
bool ReadKeys(QDataStream& in, qint64 available, QStringList& keyList) {
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > static_cast<quint32>(AnswerHistory::MaxKeys) ||
        static_cast<qint64>(count) * 4 > available)
        return false;
    for (quint32 k = 0; k < count && in.status() == QDataStream::Ok; ++k) {
        QString key;
        in >> key;
        keyList << key;
    }
    return in.status() == QDataStream::Ok;
}

// Keys as lines give them: non-empty, without spaces or line breaks, each once, at most MaxKeys.
bool KeysCheckOut(const QStringList& keyList) {
    if (keyList.size() > AnswerHistory::MaxKeys)
        return false;
    QSet<QString> seen;
    for (const QString& key : keyList) {
        if (key.isEmpty() || key.contains(QLatin1Char(' ')) || key.contains(QLatin1Char('\n')) || seen.contains(key))
            return false;
        seen.insert(key);
    }
    return true;
}

// Each answer names a kept key, a mode 0..127 and a right flag of 0 or 1.
bool AnswersCheckOut(const QByteArray& raw, qsizetype keyCount) {
    constexpr size_t size = sizeof(AnswerHistory::Answer);
    for (qsizetype at = 0; at + static_cast<qsizetype>(size) <= raw.size(); at += static_cast<qsizetype>(size)) {
        const char* answer = raw.constData() + at;
        quint16 word = 0;
        memcpy(&word, answer + offsetof(AnswerHistory::Answer, word), sizeof word);
        const auto mode = static_cast<signed char>(answer[offsetof(AnswerHistory::Answer, mode)]);
        const auto right = static_cast<unsigned char>(answer[offsetof(AnswerHistory::Answer, right)]);
        if (word >= keyCount || mode < 0 || right > 1)
            return false;
    }
    return true;
}

} // namespace

QString AnswerHistory::FilePath(qint16 userID) {
    return DataPaths::DataPath(QStringLiteral("/usrdat/History-%1.txt").arg(userID));
}

bool AnswerHistory::Append(qint16 userID, const QString& key, qint16 mode, bool right, qint64 time) {
    const QString path = DataPaths::ForWriting(FilePath(userID));
    if (path.isEmpty() || key.isEmpty() || key.contains(QLatin1Char(' ')) || !QFileInfo(path).dir().exists())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return false;
    // A line cut by a power cut before it ends would glue onto the next one: start afresh.
    QByteArray line;
    if (file.size() > 0) {
        QFile tail(path);
        if (tail.open(QIODevice::ReadOnly) && tail.seek(file.size() - 1) && tail.read(1) != "\n")
            line += '\n';
    }
    line += QByteArray::number(time) + ' ' + key.toUtf8() + ' ' + QByteArray::number(mode) + ' ' + (right ? '1' : '0') + '\n';
    return file.write(line) == line.size() && file.flush();
}

QString AnswerHistory::SnapshotPath(qint16 userID) {
    return DataPaths::DataPath(QStringLiteral("/usrdat/History-%1.idx").arg(userID));
}

int AnswerHistory::Load(qint16 userID) {
    Clear();
    QFile file(DataPaths::ForReading(FilePath(userID)));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 kept = std::max<qint64>(TakeSnapshot(SnapshotPath(userID), file), 0);
    if (!file.seek(kept))
        return damaged;
    const QByteArray tail = file.readAll();
    const qint64 offset = kept + ParseLines(tail.constData(), tail.constData() + tail.size());
    if (offset - kept >= SnapshotStep)
        WriteSnapshot(SnapshotPath(userID), file, offset);
    return damaged;
}

namespace {

size_t HashOf(QByteArrayView key) {
    size_t h = 1469598103934665603ULL;
    for (const char c : key)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

} // namespace

void AnswerHistory::Grow() {
    size_t size = std::max<size_t>(table.size(), 512);
    while (size < (keyBytes.size() + 1) * 2)
        size *= 2;
    table.assign(size * 2, -1);
    const size_t mask = table.size() - 1;
    for (qint32 k = 0; k < static_cast<qint32>(keyBytes.size()); ++k) {
        size_t i = HashOf(keyBytes[k]) & mask;
        while (table[i] >= 0)
            i = (i + 1) & mask;
        table[i] = k;
    }
}

qint32 AnswerHistory::KeyIndex(QByteArrayView key) {
    // Keys a snapshot gave get their bytes and places only when a line needs them.
    if (keyBytes.size() < keys.size()) {
        for (size_t k = keyBytes.size(); k < keys.size(); ++k)
            keyBytes.push_back(keys[k].toUtf8());
        Grow();
    }
    if ((keyBytes.size() + 1) * 2 > table.size())
        Grow();
    const size_t mask = table.size() - 1;
    size_t i = HashOf(key) & mask;
    for (; table[i] >= 0; i = (i + 1) & mask) {
        if (keyBytes[table[i]] == key)
            return table[i];
    }
    const auto index = static_cast<qint32>(keyBytes.size());
    if (index >= MaxKeys)
        return -1;
    keyBytes.push_back(key.toByteArray());
    keys.push_back(QString::fromUtf8(keyBytes.back()));
    table[i] = index;
    return index;
}

void AnswerHistory::Clear() {
    answers.clear();
    keys.clear();
    keyBytes.clear();
    table.clear();
    damaged = 0;
}

int AnswerHistory::Parse(const QByteArray& bytes) {
    Clear();
    answers.reserve(static_cast<size_t>(bytes.size() / 24));
    ParseLines(bytes.constData(), bytes.constData() + bytes.size());
    return damaged;
}

qint64 AnswerHistory::ParseLines(const char* begin, const char* end) {
    const char* p = begin;
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lineEnd)
            break; // the answer being written when the power went
        qint64 time = 0;
        QByteArrayView key;
        qint16 mode = 0;
        bool right = false;
        const bool read = SplitLine(p, lineEnd, time, key, mode, right) && time >= 0 && time <= 0xFFFFFFFFLL &&
                          mode >= 0 && mode < 128;
        const qint32 word = read ? KeyIndex(key) : -1;
        if (word >= 0)
            answers.emplace_back(time, word, mode, right);
        else if (lineEnd > p)
            ++damaged;
        p = lineEnd + 1;
    }
    return p - begin;
}

// The snapshot: a mark, the size of an answer, the offset in the text, the text's last bytes
// before it, the damaged lines so far, the keys, then the answers as they lie in memory.
qint64 AnswerHistory::TakeSnapshot(const QString& path, QFile& text) {
    QFile file(DataPaths::ForReading(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QDataStream in(&file);
    quint32 mark = 0;
    quint32 answerSize = 0;
    qint64 offset = 0;
    QByteArray guard;
    qint32 lines = 0;
    QStringList keyList;
    qint64 count = 0;
    in >> mark >> answerSize >> offset >> guard >> lines;
    const bool keysRead = ReadKeys(in, file.bytesAvailable(), keyList);
    in >> count;
    const qint64 bytes = count >= 0 && count <= file.size() ? static_cast<qint64>(sizeof(Answer)) * count : -1;
    const bool intact = keysRead && in.status() == QDataStream::Ok && mark == SnapshotMark && answerSize == sizeof(Answer) &&
                        bytes >= 0 && file.bytesAvailable() == bytes && offset >= guard.size() && text.size() >= offset &&
                        text.seek(offset - guard.size()) && text.read(guard.size()) == guard;
    if (!intact)
        return -1;
    // The answers lie after the header as they lie in memory: read straight into place, once
    // their bytes are known to say what the parser could have said.
    const QByteArray raw = file.read(bytes);
    if (raw.size() != bytes || lines < 0 || !KeysCheckOut(keyList) || !AnswersCheckOut(raw, keyList.size()))
        return -1;
    answers.resize(static_cast<size_t>(count));
    if (count > 0)
        memcpy(answers.data(), raw.constData(), static_cast<size_t>(bytes));
    keys.assign(keyList.begin(), keyList.end());
    damaged = lines;
    return offset;
}

void AnswerHistory::WriteSnapshot(const QString& path, QFile& text, qint64 offset) const {
    const qint64 guardSize = std::min<qint64>(offset, SnapshotGuard);
    if (!text.seek(offset - guardSize))
        return;
    const QByteArray guard = text.read(guardSize);
    QStringList keyList(keys.begin(), keys.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << SnapshotMark << quint32(sizeof(Answer)) << offset << guard << qint32(damaged) << keyList
        << static_cast<qint64>(answers.size());
    bytes.append(reinterpret_cast<const char*>(answers.data()), static_cast<qsizetype>(answers.size() * sizeof(Answer)));
    ModuleCrpt::WriteFileBytes(path, bytes);
}
