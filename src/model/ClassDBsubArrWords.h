#pragma once

#include "model/CWord.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One bucket of the dictionary: the words whose keys share a first and last letter, in the
// order they were added. The bucket owns its words.
class ClassDBsubArrWords {
public:
    qint32 WordNum() const;
    // Appends a copy of the word and returns the bucket's own object. The dictionary's index
    // has already refused a word whose English is present.
    CWord* AddWord(const CWord& word);
    const std::vector<std::unique_ptr<CWord>>& Words() const { return words; }

    QString GetAllWordStatus() const;
    QString GetAllWordDicItem() const;
    void ADDAllWordToList(QStringList& list) const;

private:
    std::vector<std::unique_ptr<CWord>> words;
};
