#include "model/ClassDBsubArrWords.h"

qint32 ClassDBsubArrWords::WordNum() const {
    return static_cast<qint32>(words.size());
}

void ClassDBsubArrWords::AddWord(CWord* word) {
    words.push_back(word);
}

void ClassDBsubArrWords::GetAllWordStatus(QString& text) const {
    // A bucket's words lie far apart in the store; asking early for the levels of a word a
    // few places on hides most of the wait for memory.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i + ahead < words.size())
            __builtin_prefetch(&words[i + ahead]->iTestResult1);
        words[i]->AppendStatusLine(text);
    }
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
