#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class CWord;
class ClassUnit;

// What a card shows of each word of a unit: its meaning and its picture. Two words that show the
// same meaning or the same picture cannot both be offered in one question, since a child who
// knows the word would have two right answers.
class LookAlike {
public:
    explicit LookAlike(const ClassUnit& unit);

    // Words at these positions of the unit show the same meaning or the same picture.
    bool Alike(qint32 a, qint32 b) const;
    bool SameMeaning(qint32 a, qint32 b) const;
    bool SamePicture(qint32 a, qint32 b) const;

    // The meaning a card shows; empty shows nothing and is like no other.
    static QString ShownMeaning(const CWord& word);
    // A fingerprint of the picture a card shows (the learner's own before the built-in one);
    // empty when the word has none.
    static QByteArray PictureDigest(const CWord& word);

private:
    bool Valid(qint32 a, qint32 b) const;

    std::vector<QString> meanings;
    std::vector<QByteArray> pictures;
};
