#pragma once

#include "model/CWord.h"

#include <QString>
#include <QStringList>

#include <vector>

// One bucket of the dictionary: the words whose keys share a first and last letter, in the
// order they were added. The words live in the dictionary's word store.
class ClassDBsubArrWords {
public:
    qint32 WordNum() const;
    void AddWord(CWord* word);

    // Appends the status line of each word that has one to text (see CWord::AppendStatusLine).
    void GetAllWordStatus(QString& text) const;
    QString GetAllWordDicItem() const;
    void ADDAllWordToList(QStringList& list) const;

private:
    std::vector<CWord*> words;
};
