/*
 * Keeps a unit's ordered list of the dictionary's words, the word lines the dictionary does not
 * know (held lines), and the current learner's best score for each game mode. AddWord and
 * LoadWordStr get words through the dictionary's SetWord, so the unit only points at words the
 * dictionary holds. SetCurrWord, GetRandWord and GetNextWord pick a word and write it and its
 * index to ModuleDB2::CurrWord and CurrWordIndex. Scores always belong to ModuleDB2::CurrUser:
 * GetUnitStatus rebuilds that learner's status slot from them, and LoadUnitStatus fills them only
 * from that learner's slot; other learners' slots are kept as text.
 */
#include "model/ClassUnit.h"
#include "model/WordBankText.h"

#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "core/RandomSource.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "model/GameModes.h"

#include <QStringList>

#include <algorithm>
#include <limits>

using namespace ModulePubFunc;

namespace {

// Nine modes of three digits each; LoadUnitStatus also uses this length as the only status length
// it accepts.
const QString EmptyStatus = QString(ClassUnit::StatusLength, QLatin1Char('0'));
using GameModes::FullScore;

} // namespace

ClassUnit::ClassUnit() {
    // A learner whose status was never loaded still gets a full-length line of zeros from
    // GetUnitStatus.
    statusSlots.fill(EmptyStatus);
}

int ClassUnit::SlotOf(qint16 userID) {
    // For example, IDs 1, 4 and 7 all give slot 1, and ID 5 gives slot 2.
    return userID < 0 ? -1 : userID % SlotCount;
}

void ClassUnit::Clear() {
    words.clear();
}

void ClassUnit::HoldLine(const QString& line) {
    if (WordBankText::IsStructureLine(line))
        return;
    // The held line records the current word count, so it is written just before the word added
    // next, or at the end when no word follows it.
    heldLines.push_back({static_cast<qint32>(words.size()), line});
}

QStringList ClassUnit::HeldLines() const {
    QStringList lines;
    for (const HeldLine& held : heldLines)
        lines << held.line;
    return lines;
}

void ClassUnit::AppendWordLines(QString& text) const {
    auto held = heldLines.begin();
    const auto appendHeldBefore = [&](qint32 position) {
        // The held lines are walked once, in order. For example, with held lines at positions 0
        // and 2 and three words, the output is held, word 0, word 1, held, word 2.
        for (; held != heldLines.end() && held->before <= position; ++held)
            text += QLatin1Char('\n') + held->line;
    };
    for (qint32 w = 0; w < WordNum(); ++w) {
        appendHeldBefore(w);
        text += QLatin1Char('\n') + words[w]->UserEn + QStringLiteral(" # ") + words[w]->Chinese;
    }
    // Flushes any held line whose position is past the last word.
    appendHeldBefore(std::numeric_limits<qint32>::max());
}

void ClassUnit::InitRandReadStatus() {
    for (CWord* w : words)
        w->bRandRead = false;
}

void ClassUnit::SetWord(qint16 Index, CWord* inWord) {
    if (Index >= 0 && Index < WordNum() && inWord)
        words[Index] = inWord;
}

qint16 ClassUnit::IsAllCompleted() const {
    // Returns the first mode whose best score is below FullScore, and FullScore itself when every
    // mode is full.
    for (qint16 k = 0; k < GameModes::Count; ++k) {
        if (scores[k] != FullScore)
            return k;
    }
    return FullScore;
}

void ClassUnit::SetUnitStatus(qint16 tmode, qint16 inScore) {
    if (!GameModes::IsMode(tmode))
        return;
    // Only a better score is stored; a lower score never lowers the best.
    if (inScore > scores[tmode])
        scores[tmode] = inScore;
    // Coins are given for every full-score result, including a repeat in a mode that is already
    // full.
    if (inScore == FullScore && ModuleDB2::CurrUser)
        ModuleDB2::CurrUser->AddCoins(GameModes::Of(tmode).perfectCoins);
}

QString ClassUnit::GetUnitStatus(qint16 userID) {
    const ClassUser* user = ModuleDB2::CurrUser;
    if (userID == -1)
        userID = user ? user->userID : -1;
    const int slot = SlotOf(userID);
    if (slot < 0)
        return QString();
    // Only the current learner's slot is rebuilt. Each score is clamped to 0..999 and written as
    // three zero-padded digits, so 85 becomes "085"; nine modes give the 27 characters of
    // StatusLength.
    if (user && SlotOf(user->userID) == slot) {
        QString text;
        for (qint16 score : scores)
            text += QStringLiteral("%1").arg(std::clamp<int>(score, 0, 999), 3, 10, QLatin1Char('0'));
        statusSlots[slot] = text;
    }
    return statusSlots[slot];
}

void ClassUnit::LoadUnitStatus(const QString& sUnitStatus, qint16 userID) {
    const ClassUser* user = ModuleDB2::CurrUser;
    if (userID == -1)
        userID = user ? user->userID : -1;
    const int slot = SlotOf(userID);
    // A line of any other length is dropped whole, and the slot keeps its previous text.
    if (slot < 0 || sUnitStatus.size() != EmptyStatus.size())
        return;
    statusSlots[slot] = sUnitStatus;
    if (user && SlotOf(user->userID) == slot) {
        // Each three-character group gives one mode's score; for example, "085" at the start sets
        // scores[0] to 85.
        for (int k = 0; k < ModeCount; ++k)
            scores[k] = LeadingNumber16(sUnitStatus.mid(3 * k, 3));
    }
}

void ClassUnit::InitTestStatus() {
    for (CWord* w : words)
        w->InitStatus();
}

qint16 ClassUnit::GetTestWord2(CWord*& outWord) {
    std::vector<qint16> candidates;
    for (qint32 i = 0; i < WordNum(); ++i) {
        // A status of zero or below is a candidate; UnTestedNum counts below zero and CorrectNum
        // above zero. The result is the word's position in the unit, or -1 when every word is
        // already correct.
        if (words[i]->myTestedStatus <= 0)
            candidates.push_back(static_cast<qint16>(i));
    }
    if (candidates.empty())
        return -1;
    RandomSource& random = RandomSource::Instance();
    random.ReseedFromClock();
    const qint16 position = candidates[random.Below(static_cast<qint32>(candidates.size()))];
    outWord = words[position];
    return position;
}

qint16 ClassUnit::GetAnsArr(qint16 currTestWord, std::array<qint32, 4>& ansArr,
                           const std::function<bool(qint32)>& offerable) const {
    ansArr.fill(-1);
    RandomSource& random = RandomSource::Instance();
    random.ReseedFromClock();
    // The asked word goes into a random one of the four places.
    const qint32 asked = random.Below(4);
    ansArr[asked] = currTestWord;
    const qint32 count = WordNum();
    const auto mayDraw = [&](qint32 a) { return a != currTestWord && (!offerable || offerable(a)); };
    // Positions still free to draw; a unit below four such words leaves the rest at -1.
    qint32 free = 0;
    for (qint32 a = 0; a < count; ++a)
        free += mayDraw(a) ? 1 : 0;
    // Counting the free positions first lets the draw loop stop before it would retry forever. For
    // example, a three-word unit with no filter has two free positions, so one place stays -1.
    for (qint32 i = 0; i < 4 && free > 0; ++i) {
        if (i == asked)
            continue;
        qint32 a = 0;
        do {
            a = random.Below(count);
        } while (!mayDraw(a) || std::find(ansArr.begin(), ansArr.begin() + i + 1, a) != ansArr.begin() + i + 1);
        ansArr[i] = a;
        --free;
    }
    // Always 4, however many places could be filled.
    return 4;
}

bool ClassUnit::ReName(const QString& newUnitName) {
    const QString name = CleanText(newUnitName);
    if (name.isEmpty() || WordBankText::IsRefusedName(name))
        return false;
    UnitName = name;
    return true;
}

bool ClassUnit::HasEnglish(const QString& English) const {
    return std::any_of(words.begin(), words.end(),
                       [&English](const CWord* w) { return w->English == English; });
}

bool ClassUnit::AddWord(const QString& UsrEn, CWord*& outWord, const QString& chinese) {
    outWord = nullptr;
    if (TrimSpaces(UsrEn).isEmpty() || WordBankText::IsStructureLine(UsrEn))
        return false;
    // Duplicates are checked by key, so two spellings with the same WordKey cannot both be in a
    // unit.
    const QString key = WordKey(UsrEn);
    if (HasEnglish(key))
        return false;
    ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    CWord* word = nullptr;
    if (!dictionary || !dictionary->SetWord(word, UsrEn, key, chinese))
        return false;
    words.push_back(word);
    outWord = word;
    return true;
}

void ClassUnit::LoadWordStr(const QString& inWordStr, bool bSave) {
    Q_UNUSED(bSave);
    QString normalized;
    QString unknown;
    const ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    // CheckWordList fails when any word is unknown, and then nothing at all is added.
    if (!dictionary || !dictionary->CheckWordList(inWordStr, normalized, unknown))
        return;
    for (const QString& line : SplitLines(normalized)) {
        if (TrimSpaces(line).isEmpty())
            continue;
        // The text after the first '#' becomes the meaning, and any later '#' fields are dropped.
        // A word the unit already has is skipped silently by AddWord.
        const QStringList parts = line.split(QLatin1Char('#'));
        CWord* added = nullptr;
        AddWord(TrimSpaces(parts.at(0)), added, parts.size() > 1 ? TrimSpaces(parts.at(1)) : QString());
    }
}

bool ClassUnit::GetWordByEnglish(const QString& English, CWord*& outWord) const {
    for (CWord* w : words) {
        if (w->English == English) {
            outWord = w;
            return true;
        }
    }
    return false;
}

bool ClassUnit::GetWordByID(qint32 Index, CWord*& outWord) const {
    if (Index < 0 || Index >= WordNum()) {
        outWord = nullptr;
        return false;
    }
    outWord = words[Index];
    return true;
}

void ClassUnit::SelectWord(qint32 index) {
    // No bounds check is made here; SetCurrWord, GetRandWord and GetNextWord pass only valid
    // positions. The index is narrowed to qint16.
    ModuleDB2::CurrWordIndex = static_cast<qint16>(index);
    ModuleDB2::CurrWord = words[index];
}

bool ClassUnit::SetCurrWord(qint32 Index) {
    if (Index < 0 || Index >= WordNum())
        return false;
    SelectWord(Index);
    return true;
}

bool ClassUnit::GetRandWord() {
    if (words.empty())
        return false;
    std::vector<qint32> candidates;
    for (qint32 i = 0; i < WordNum(); ++i) {
        if (!words[i]->bRandRead)
            candidates.push_back(i);
    }
    // Every word has been read in this round; InitRandReadStatus clears the marks for a new round.
    if (candidates.empty())
        return false;
    RandomSource& random = RandomSource::Instance();
    random.ReseedFromClock();
    SelectWord(candidates[random.Below(static_cast<qint32>(candidates.size()))]);
    ModuleDB2::CurrWord->bRandRead = true;
    return true;
}

bool ClassUnit::GetNextWord(qint16 step) {
    if (words.empty())
        return false;
    // In random mode, step is ignored.
    if (ModuleDB2::CurrUser && ModuleDB2::CurrUser->bRand)
        return GetRandWord();
    const qint32 next = ModuleDB2::CurrWordIndex + step;
    // For example, index 4 with step -1 gives 3. Going past either end returns false and keeps the
    // current word.
    if (next < 0 || next >= WordNum())
        return false;
    SelectWord(next);
    ModuleDB2::CurrWord->bRandRead = true;
    return true;
}

qint32 ClassUnit::WordNum() const {
    return static_cast<qint32>(words.size());
}

qint32 ClassUnit::WrongNum() const {
    return static_cast<qint32>(
        std::count_if(words.begin(), words.end(), [](const CWord* w) { return w->myTestedError > 0; }));
}

qint32 ClassUnit::CorrectNum() const {
    return static_cast<qint32>(std::count_if(words.begin(), words.end(),
                                             [](const CWord* w) { return w->myTestedStatus > 0; }));
}

qint32 ClassUnit::UnTestedNum() const {
    return static_cast<qint32>(std::count_if(words.begin(), words.end(),
                                             [](const CWord* w) { return w->myTestedStatus < 0; }));
}

QString ClassUnit::UnitString() const {
    // Writes only the "#name" line and each word's English, with CRLF line ends; unlike
    // AppendWordLines it has no meanings and no held lines.
    QString text = QLatin1Char('#') + UnitName + QStringLiteral("\r\n");
    for (const CWord* w : words)
        text += w->English + QStringLiteral("\r\n");
    return text;
}
