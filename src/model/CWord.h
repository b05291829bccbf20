#pragma once

#include <QString>

class SharedText;

// One English word: written form, key, explanation, transcription and learning levels.
class CWord {
public:
    static constexpr qint16 MaxLevel = 9;
    // How an answer moves a level: a right one adds one up to MaxLevel, a wrong one drops below zero.
    static qint16 RaiseLevel(qint16 level);
    static qint16 LowerLevel(qint16 level);

    QString UserEn;
    QString English;
    QString Chinese;
    QString Sound;
    qint16 myTestedStatus = 0;
    qint16 myTestedError = 0;
    qint16 iTestResult1 = 0;
    qint16 iTestResult2 = 0;
    bool bRandRead = false;

    void InitMe();
    QString GetStatusString() const;
    void SetStatus(qint16 tResult, qint16 gameID);
    bool ParseTextFromDictFile(const QString& aLineText);
    // aLineText is a line of storage's text; the fields share storage's buffer.
    bool ParseTextFromDictFile3(QStringView aLineText, SharedText& storage);
    QString DicWordToStr() const;
    void CopyWord(const CWord& srcWord);
    bool StatusFromStr(const QString& strStatus);
    QString StatusToStr() const;
    // Appends StatusToStr(), after a line break when text is not empty; nothing when it is empty.
    void AppendStatusLine(QString& text) const;
    void UpdateWordStatus(qint16 wordStatus1, qint16 wordStatus2);
    void ReadMe(qint16 nReadtime, bool bAsync) const;
    bool bCanRead() const;
    void RecoverSysPic() const;
    void DelSysPic() const;
    void DelUserPic() const;
    bool LoadUserPic(const QString& picFile) const;
    void InitStatus();

    // The word's picture files: built-in, the user's own, and a removed built-in one.
    QString SysPicPath() const;
    QString UserPicPath() const;
    QString DeletedPicPath() const;

    // The learning-status label of two levels.
    static QString StatusLabel(qint16 r1, qint16 r2);
};
