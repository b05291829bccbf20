#pragma once

#include "core/LoadResult.h"
#include "model/ClassDBsubArrWords.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The system and user dictionaries merged: every word the program knows, in 287 buckets keyed
// on the first and last letter of the key (their order is the order of every listing), with an
// index by key beside them so that lookups do not scan.
class ClassDBdictionary : public QObject {
    Q_OBJECT

public:
    static constexpr int BucketCount = 287;

    QString DicVersion;

    // Also loads the user dictionary; fails only for the system dictionary.
    LoadResult LoadSysDic();
    // The words of a system dictionary's decoded text; path names it in the result.
    LoadResult ReadSystemWords(QString decoded, const QString& path);
    LoadResult LoadUsrDic();
    // How the user dictionary loaded with the last LoadSysDic or LoadUsrDic: damaged when it is
    // there but unreadable, or has lines of bytes that are no text.
    const LoadResult& UserDictionaryResult() const { return userDictionary; }
    // Every user dictionary line that was not taken, with its text (the rejected-lines report).
    const QList<LoadResult::Fault>& RejectedUserLines() const { return rejectedUserLines; }

    QString Chinese(const QString& English) const;
    QString Sound(const QString& English) const;
    bool SetWord(CWord*& outWord, const QString& writtenForm, const QString& English,
                 const QString& chinese);
    void AddWord(const CWord& word);
    // A word the user adds: into the dictionary, and appended to the user dictionary file in its
    // three-field form (spelling # meaning # transcription). False when the spelling is no
    // English word, the dictionary knows it already, or the file could not be written.
    bool AddUserWord(const QString& written, const QString& chinese, const QString& transcription);
    bool AddChinese(const QString& writtenForm, const QString& chinese);
    bool AddSound(const QString& writtenForm, const QString& sound);
    QString GetAllWordStatus();
    bool UpdateWordStatusStr(const QString& line);
    QString GetAllWordDicItem() const;
    void ADDAllWordToList(QStringList& list) const;

    // Reads a cleaned word-list line "word" or "word # explanation": the word, and its own
    // explanation (exactly one "#") or the dictionary's. False when the word is unknown.
    bool LookUpWordLine(const QString& line, QString& english, QString& explanation) const;
    // Checks a typed or pasted word list; true when every word is known.
    bool CheckWordList(const QString& text, QString& normalized, QString& unrecognized) const;

    // The word whose key matches without regard to case; null when there is none.
    CWord* FindWord(const QString& English) const;
    qint32 WordCount() const;
    static int BucketIndex(const QString& word);
    static int BucketOfKey(const QString& key);

signals:
    void OnProgressLoad(qint32 lProgress, qint32 lMaxProgress);
    void OnProgressSave(qint32 lProgress, qint32 lMaxProgress);

private:
    // Reads a dictionary file, making it from its plain ".txt" source when it cannot be read.
    static bool ReadDictionaryText(const QString& path, QString& text);
    // The decoded text of the installation's copy of a file the user's folder also has (an
    // installed package after an update); false when no copy is hidden so.
    static bool ReadHiddenInstalled(const QString& relative, QString& text);
    // Whether the installation's dictionary is newer than this one: by version, else by date.
    bool InstalledIsNewer(const QString& installedVersion, const QString& relative) const;
    // Every word of the installation's system dictionary that the user's copy hides; the newer
    // dictionary's definition wins.
    void TakeHiddenSystemWords();

    static constexpr int WordBlockSize = 512;

    LoadResult userDictionary = LoadResult::Success(QString());
    QList<LoadResult::Fault> rejectedUserLines;
    std::vector<std::unique_ptr<CWord[]>> wordBlocks;
    int usedInLastBlock = 0;
    std::array<std::unique_ptr<ClassDBsubArrWords>, BucketCount> buckets;
    CWord* NewWord();
    // Gives back the word NewWord handed out last, unused.
    void ReleaseLastWord();
    // Files a word of the store under its key; false (and not filed) when the key is taken.
    bool Adopt(CWord* own);
    // The word whose exact English is given; null when there is none.
    CWord* FindExact(const QString& English) const;

    // Keys hash without Qt's seeded string hash, which took most of the time of filing a word.
    struct IndexKey {
        QString text;
        friend bool operator==(const IndexKey& a, const IndexKey& b) { return a.text == b.text; }
        friend size_t qHash(const IndexKey& key, size_t seed) noexcept {
            return qHash(QStringView(key.text), 0) ^ seed;
        }
    };
    using WordIndex = QHash<IndexKey, CWord*>;
    static CWord* Lookup(const WordIndex& index, const QString& key);
    WordIndex byUpperEnglish; // upper-cased English, first one wins
    WordIndex caseVariants;   // later words whose English differs only in case
};
