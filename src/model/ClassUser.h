#pragma once

#include "core/LoadResult.h"

#include <QString>
#include <QStringList>

class ClassDBdictionary;

// One of the three learners: nickname, points, coins, last position and study settings.
class ClassUser {
public:
    qint16 userID = 0;
    QString userName;
    bool bEnglish = true;
    bool bSound = true;
    bool bPicture = true;
    bool bChinese = true;
    bool bAutoPellimor = true;
    bool bAutoReadSentence = true;
    qint16 nReadTimes = 2;
    bool bRand = false;
    qint16 nLastSeries = 0;
    qint16 nLastBook = 0;
    qint16 nLastUnit = 0;
    qint32 myScore = 0;
    qint16 myLevel = 0;
    qint32 myCoin = 0;

    QString GetUserFeatureToStr() const;
    void LoadUserFeatureFromStr(const QString& featureStr);
    // Returns whether the file was written. Lines of words the dictionary did not know when the
    // file was read are written back as they were.
    bool SaveUserWordStatus() const;
    // A file headed with another learner's ID is not applied and counts as damaged.
    LoadResult LoadUserWordStatus();
    QString WordStatusPath() const;
    static QString WordStatusPathOf(qint16 userID);

    // A nickname as it may be stored: line breaks and tabs become spaces, runs of spaces one,
    // none at the ends (a line break would shift every later line of the learners file), and
    // nothing the learners file's reader would split off (LearnersText::StorableName).
    static QString CleanName(const QString& name);

    // Raises the points, saturating instead of wrapping around.
    void AddScore(qint64 points);
    void AddCoins(qint64 coins);

private:
    // Applies one line of the word status file, splitting lines whose line breaks were lost.
    void ReadStatusLine(ClassDBdictionary& dictionary, const QString& line, qint32 lineNumber, LoadResult& result);

    QStringList heldStatusLines;
};
