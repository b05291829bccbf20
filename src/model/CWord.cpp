/*
 * Holds one dictionary word: its written forms, explanation, sound, and two learning levels, one
 * for recognition modes and one for the others. Dictionary lines are read in the four-field " # "
 * form DicWordToStr writes, or in a looser '#' form. SetStatus records each answer by moving a
 * level, adding score and appending to the answer history, while InitStatus resets the per-session
 * counters it reads. Status lines of "key#level1#level2" are written and read back, and picture
 * files are named by the English key and moved between the system and deleted folders.
 */
#include "model/CWord.h"

#include "model/AnswerHistory.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "core/SharedText.h"
#include "model/ClassUser.h"
#include "model/GameModes.h"

#include <QStringBuilder>
#include <QStringList>

#include <QDateTime>

#include <limits>

using namespace ModulePubFunc;

namespace {

// Moves a picture only once its copy exists: a child's picture must never vanish because the
// target folder was missing.
void MovePicture(const QString& from, const QString& to) {
    // The source is deleted only once the copy is found at the target, so a failed copy leaves the
    // picture where it was.
    if (!FileExists(from))
        return;
    CopyFileQuietly(from, to);
    if (FileExists(to))
        DeleteFileIfExists(from);
}

} // namespace

void CWord::InitMe() {
    UserEn.clear();
    English.clear();
    Chinese.clear();
    Sound.clear();
    iTestResult1 = 0;
    iTestResult2 = 0;
}

// The first level decides unless it is above 6; the second is only read then. For example (7, 3)
// gives the fourth label, and (0, 5) gives the third.
QString CWord::StatusLabel(qint16 r1, qint16 r2) {
    if (r1 == 0 && r2 == 0)
        return QStringLiteral("尚未学习");
    if (r1 <= -6)
        return QStringLiteral("常出错");
    if (r1 <= 6)
        return QStringLiteral("正在练习");
    if (r2 <= 4)
        return QStringLiteral("已认识");
    return QStringLiteral("会拼写");
}

QString CWord::GetStatusString() const {
    return StatusLabel(iTestResult1, iTestResult2);
}

qint16 CWord::RaiseLevel(qint16 level) {
    return level < MaxLevel ? static_cast<qint16>(level + 1) : level;
}

qint16 CWord::LowerLevel(qint16 level) {
    // A positive level is reset, then two are taken off; never wraps around.
    const int base = level > 0 ? 0 : level;
    const int lowered = base - 2;
    return lowered < std::numeric_limits<qint16>::min() ? std::numeric_limits<qint16>::min()
                                                        : static_cast<qint16>(lowered);
}

void CWord::SetStatus(qint16 tResult, qint16 gameID) {
    // gameID -1 means the current test mode, and the chosen mode decides which of the two levels
    // moves.
    const qint16 mode = gameID == -1 ? ModuleDB2::CurrTestMode : gameID;
    qint16& level = GameModes::IsRecognition(mode) ? iTestResult1 : iTestResult2;
    if (tResult == 1) {
        if (myTestedStatus < std::numeric_limits<qint16>::max())
            ++myTestedStatus;
        // Only a word answered without any error since InitStatus gains a level and score; a right
        // answer after a mistake counts only as tested.
        if (myTestedError == 0) {
            level = RaiseLevel(level);
            if (ModuleDB2::CurrUser) {
                // Recognition earns 10 points; other modes earn 5 per character of the key, so
                // "apple" earns 25.
                const qint64 points = GameModes::IsRecognition(mode) ? 10 : 5 * English.size();
                ModuleDB2::CurrUser->AddScore(points);
            }
        }
    } else {
        if (myTestedError < std::numeric_limits<qint16>::max())
            ++myTestedError;
        // A wrong answer sets the tested count to -2, whatever it was before.
        myTestedStatus = -2;
        level = LowerLevel(level);
    }
    if (ModuleDB2::CurrUser)
        AnswerHistory::Append(ModuleDB2::CurrUser->userID, English, mode, tResult == 1, QDateTime::currentSecsSinceEpoch());
    ModuleDB2::RefreshGameBar();
}

namespace {

// The next " # " at or after from, or -1; a plain scan, since this runs for every word loaded.
qsizetype FindFieldSeparator(QStringView text, qsizetype from) {
    const qsizetype n = text.size();
    // The scan starts one past from, so the returned space is never before from. In "a # b" it
    // returns 1, the space before '#'.
    for (qsizetype i = from + 1; i + 1 < n; ++i) {
        if (text[i] == u'#' && text[i - 1] == u' ' && text[i + 1] == u' ')
            return i - 1;
    }
    return -1;
}

} // namespace

bool CWord::ParseTextFromDictFile3(QStringView aLineText, SharedText& storage) {
    constexpr qsizetype width = 3;
    qsizetype cuts[3];
    qsizetype from = 0;
    for (qsizetype& cut : cuts) {
        cut = FindFieldSeparator(aLineText, from);
        if (cut < 0)
            return false;
        // The next search begins after the found " # ", at the first character of the next field.
        from = cut + width;
    }
    // Exactly three separators are required; a fourth would split the line into five fields.
    if (FindFieldSeparator(aLineText, from) >= 0)
        return false;
    UserEn = storage.Part(aLineText.left(cuts[0]));
    English = storage.Part(aLineText.mid(cuts[0] + width, cuts[1] - cuts[0] - width));
    Chinese = storage.Part(aLineText.mid(cuts[1] + width, cuts[2] - cuts[1] - width));
    Sound = storage.Part(aLineText.mid(cuts[2] + width));
    return true;
}

bool CWord::ParseTextFromDictFile(const QString& aLineText) {
    const QStringList parts = aLineText.split(QLatin1Char('#'));
    const qsizetype n = parts.size();
    // Two or three parts are "form # explanation # sound". The key comes from the form, and the
    // sound is wrapped as "/ sound /", or "//" when empty.
    if (n == 2 || n == 3) {
        UserEn = TrimSpaces(parts.at(0));
        if (!IsValidEnglish(UserEn))
            return false;
        English = WordKey(UserEn);
        Chinese = NormalizeChinese(TrimSpaces(parts.at(1)));
        const QString sound = n == 3 ? TrimSpaces(parts.at(2)) : QString();
        Sound = sound.isEmpty() ? QStringLiteral("//") : QStringLiteral("/ ") + sound + QStringLiteral(" /");
        return true;
    }
    // Four parts follow the DicWordToStr layout; the stored key in the second part is ignored and
    // made again from the first.
    if (n == 4) {
        UserEn = parts.at(0);
        English = WordKey(parts.at(0));
        Chinese = NormalizeChinese(TrimSpaces(parts.at(2)));
        const QString sound = TrimSpaces(parts.at(3));
        Sound = sound.isEmpty() ? QStringLiteral("//") : sound;
        return true;
    }
    return true;
}

QString CWord::DicWordToStr() const {
    // The four-field " # " layout that ParseTextFromDictFile3 reads back.
    return UserEn + QStringLiteral(" # ") + English + QStringLiteral(" # ") + Chinese +
           QStringLiteral(" # ") + Sound;
}

void CWord::CopyWord(const CWord& srcWord) {
    UserEn = srcWord.UserEn;
    English = srcWord.English;
    Chinese = srcWord.Chinese;
    Sound = srcWord.Sound;
    iTestResult1 = srcWord.iTestResult1;
    iTestResult2 = srcWord.iTestResult2;
}

bool CWord::StatusFromStr(const QString& strStatus) {
    if (strStatus.size() <= 2 || !strStatus.contains(QLatin1Char('#')))
        return false;
    const QStringList parts = strStatus.split(QLatin1Char('#'));
    if (parts.size() != 3)
        return false;
    // The key is matched without regard to case, so a status line for another word is refused.
    if (TrimSpaces(parts.at(0)).toUpper() != English.toUpper())
        return false;
    UpdateWordStatus(LeadingNumber16(parts.at(1)), LeadingNumber16(parts.at(2)));
    return true;
}

QString CWord::StatusToStr() const {
    QString line;
    AppendStatusLine(line);
    return line;
}

void CWord::AppendStatusLine(QString& text) const {
    // Written straight into the caller's text: the status file lists thousands of words.
    if (iTestResult1 == 0 && iTestResult2 == 0)
        return;
    // The break goes only between lines, so the text never starts with one.
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += English % QLatin1Char('#') % QString::number(iTestResult1) % QLatin1Char('#') %
            QString::number(iTestResult2);
}

void CWord::UpdateWordStatus(qint16 wordStatus1, qint16 wordStatus2) {
    iTestResult1 = wordStatus1;
    iTestResult2 = wordStatus2;
}

void CWord::ReadMe(qint16 nReadtime, bool bAsync) const {
    ModuleDB2::ReadWordAloud(English, nReadtime, bAsync);
}

bool CWord::bCanRead() const {
    // Readable only when a voice file for the key exists.
    return FileExists(DataPaths::VoicePath(English));
}

QString CWord::SysPicPath() const {
    return DataPaths::DataPath(QStringLiteral("/pics/") + English + QStringLiteral(".enp"));
}

QString CWord::UserPicPath() const {
    return DataPaths::DataPath(QStringLiteral("/usrpic/") + English + QStringLiteral(".enp"));
}

QString CWord::DeletedPicPath() const {
    return DataPaths::DataPath(QStringLiteral("/deletedpics/") + English + QStringLiteral(".enp"));
}

void CWord::RecoverSysPic() const {
    // Moves a deleted system picture back; DelSysPic moves it the other way, each only when the
    // source exists.
    MovePicture(DeletedPicPath(), SysPicPath());
}

void CWord::DelSysPic() const {
    MovePicture(SysPicPath(), DeletedPicPath());
}

void CWord::DelUserPic() const {
    DeleteFileIfExists(UserPicPath());
}

bool CWord::LoadUserPic(const QString& picFile) const {
    const QString ending = picFile.right(4);
    // Only an existing file ending in ".jpg" or ".bmp", matched by case, is taken.
    if (!FileExists(picFile) || (ending != QLatin1String(".jpg") && ending != QLatin1String(".bmp")))
        return false;
    return ModuleCrpt::CrptFileCopy(picFile, UserPicPath());
}

void CWord::InitStatus() {
    // Starts a new session: the next right answer can raise the level again.
    myTestedStatus = 0;
    myTestedError = 0;
}
