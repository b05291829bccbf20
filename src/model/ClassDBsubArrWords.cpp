#include "model/ClassDBsubArrWords.h"

qint32 ClassDBsubArrWords::WordNum() const {
    return static_cast<qint32>(words.size());
}

void ClassDBsubArrWords::AddWord(CWord* word) {
    words.push_back(word);
}

QString ClassDBsubArrWords::GetAllWordStatus() const {
    QString text;
    for (const CWord* w : words) {
        const QString line = w->StatusToStr();
        if (line.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += line;
    }
    return text;
}

QString ClassDBsubArrWords::GetAllWordDicItem() const {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(words.size()));
    for (const CWord* w : words)
        lines << w->DicWordToStr();
    return lines.join(QLatin1Char('\n'));
}

void ClassDBsubArrWords::ADDAllWordToList(QStringList& list) const {
    for (const CWord* w : words)
        list << w->UserEn;
}
