#include "model/LearnersText.h"

#include <QRegularExpression>

namespace LearnersText {

const QString IdPrefix = QStringLiteral("@ursid - ");

namespace {

// The six numbers the writer puts (seven in a new learner's default), at the end of a line.
const QRegularExpression FeatureAtEnd(QStringLiteral("\\d+(-\\d+){5,6}$"));
const QString IdMark = QStringLiteral("@ursid");

struct Piece {
    qint32 line;
    QString text;
};

// The file's lines with each lost line break before an ID line and after an ID restored.
QList<Piece> Pieces(const QStringList& lines, LoadResult& result) {
    QList<Piece> pieces;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto line = static_cast<qint32>(i + 1);
        QString text = lines.at(i);
        for (qsizetype at = text.indexOf(IdMark, 1); at > 0; at = text.indexOf(IdMark, 1)) {
            result.AddFault(line, QStringLiteral("学员编号行前面少了换行，已分开"));
            pieces.push_back({line, text.left(at)});
            text = text.mid(at);
        }
        const qsizetype idEnd = IdPrefix.size() + 1;
        const QString after = text.mid(idEnd);
        if (text.startsWith(IdPrefix) && !after.trimmed().isEmpty() && !after.front().isDigit()) {
            result.AddFault(line, QStringLiteral("学员编号行后面少了换行，已分开"));
            pieces.push_back({line, text.left(idEnd)});
            text = text.mid(idEnd);
        }
        pieces.push_back({line, text});
    }
    return pieces;
}

// Takes a piece into an entry: its name, then its feature line; a name that took in the
// feature line is split again.
void Take(Entry& entry, int& taken, const Piece& piece, LoadResult& result) {
    if (taken == 0) {
        const QRegularExpressionMatch feature = FeatureAtEnd.match(piece.text);
        if (feature.hasMatch() && feature.capturedStart() > 0) {
            result.AddFault(piece.line, QStringLiteral("学员的名字和学习位置连成了一行，已分开"));
            entry.name = piece.text.left(feature.capturedStart());
            entry.feature = feature.captured();
            taken = 2;
            return;
        }
        entry.name = piece.text;
    } else if (taken == 1) {
        entry.feature = piece.text;
    } else if (!piece.text.trimmed().isEmpty()) {
        result.AddFault(piece.line, QStringLiteral("无法识别，跳过了这一行：%1").arg(piece.text));
    }
    ++taken;
}

QList<Entry> Resynchronised(const QStringList& lines, LoadResult& result) {
    QList<Entry> entries;
    int taken = 0;
    for (const Piece& piece : Pieces(lines, result)) {
        if (piece.text.startsWith(IdMark)) {
            entries.push_back({piece.line, piece.text, QString(), QString(), false});
            taken = 0;
        } else if (!entries.isEmpty()) {
            Take(entries.last(), taken, piece, result);
            entries.last().complete = taken >= 2;
        } else if (!piece.text.trimmed().isEmpty()) {
            result.AddFault(piece.line, QStringLiteral("无法识别，跳过了这一行：%1").arg(piece.text));
        }
    }
    return entries;
}

// Three lines per learner where they stand, for a file whose ID lines are too damaged to find.
QList<Entry> PositionalEntries(const QStringList& lines) {
    QList<Entry> entries;
    for (qsizetype first = 0; first + 2 < lines.size() && entries.size() < 3; first += 3)
        entries.push_back(
            {static_cast<qint32>(first + 1), lines.at(first), lines.at(first + 1), lines.at(first + 2), true});
    return entries;
}

} // namespace

QList<Entry> ReadEntries(const QStringList& lines, LoadResult& result) {
    LoadResult found = result;
    const QList<Entry> entries = Resynchronised(lines, found);
    if (entries.size() >= 3 || PositionalEntries(lines).size() < 3) {
        result = found;
        return entries;
    }
    return PositionalEntries(lines);
}

QString StorableName(const QString& name) {
    QString storable = name;
    while (storable.contains(IdMark))
        storable.replace(IdMark, IdMark.mid(1));
    const QRegularExpressionMatch feature = FeatureAtEnd.match(storable);
    if (feature.hasMatch() && feature.capturedStart() > 0)
        storable.replace(feature.capturedStart(), feature.capturedLength(), feature.captured().replace(QLatin1Char('-'), QLatin1Char(' ')));
    return storable;
}

} // namespace LearnersText
