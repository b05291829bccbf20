#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class CWord;

// A unit: an ordered list of the dictionary's words, and the learners' best game scores.
class ClassUnit {
public:
    static constexpr int SlotCount = 3;
    // The status line of a learner slot with no scores: three digits per game mode.
    static constexpr qsizetype StatusLength = 27;
    static constexpr int ModeCount = 9;

    QString UnitName;
    qint16 UnitID = 0;

    ClassUnit();

    // The status slot of a learner ID. The word bank file keeps three statusSlots; ID mod 3 gives each
    // of three learners with consecutive IDs a slot of its own and keeps IDs 0..2 on the slot of
    // the same number, so files written with IDs 1 and 2 stay valid. -1 for a negative ID.
    static int SlotOf(qint16 userID);

    // Empties the word list. Held lines stay: they are not shown where a list is edited, and
    // are written back until the dictionary knows their words.
    void Clear();
    // Keeps a word line the dictionary does not know at the current end of the word list: the
    // unit does not show it, but writes it back in its place.
    void HoldLine(const QString& line);
    // The word lines as the word bank file keeps them, each after a line break, held lines in
    // their places.
    void AppendWordLines(QString& text) const;
    qint32 HeldNum() const { return static_cast<qint32>(heldLines.size()); }
    // The held lines, in their order.
    QStringList HeldLines() const;
    void InitRandReadStatus();
    void SetWord(qint16 Index, CWord* inWord);
    qint16 IsAllCompleted() const;
    void SetUnitStatus(qint16 tmode, qint16 inScore);
    QString GetUnitStatus(qint16 userID);
    void LoadUnitStatus(const QString& sUnitStatus, qint16 userID);
    void InitTestStatus();
    qint16 GetTestWord2(CWord*& outWord);
    // Four places: the asked word and up to three others drawn at random, each one that `offerable`
    // allows (every word when it is empty); places no word can fill stay -1.
    qint16 GetAnsArr(qint16 currTestWord, std::array<qint32, 4>& ansArr,
                     const std::function<bool(qint32)>& offerable = {}) const;
    bool ReName(const QString& newUnitName);
    bool AddWord(const QString& UsrEn, CWord*& outWord, const QString& chinese);
    void LoadWordStr(const QString& inWordStr, bool bSave);
    bool GetWordByEnglish(const QString& English, CWord*& outWord) const;
    bool GetWordByID(qint32 Index, CWord*& outWord) const;
    bool SetCurrWord(qint32 Index);
    bool GetRandWord();
    bool GetNextWord(qint16 step);
    qint32 WordNum() const;
    qint32 WrongNum() const;
    qint32 CorrectNum() const;
    qint32 UnTestedNum() const;
    QString UnitString() const;

    qint16 Score(int mode) const { return scores.at(mode); }

private:
    bool HasEnglish(const QString& English) const;
    void SelectWord(qint32 index);

    struct HeldLine {
        qint32 before; // the position of the word it stands before
        QString line;
    };

    std::vector<CWord*> words;
    std::vector<HeldLine> heldLines;
    std::array<QString, SlotCount> statusSlots;
    std::array<qint16, ModeCount> scores{};
};
