#include "model/ModuleDB2.h"

#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/AnswerHistory.h"
#include "model/LearnersText.h"
#include "model/ReadAlongStars.h"
#include "core/DataBackup.h"
#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace ModuleDB2 {

std::array<std::unique_ptr<ClassUser>, 3> Learners;
ClassUser* CurrUser = nullptr;
std::unique_ptr<ClassDBdictionary> TheDictionary;
std::unique_ptr<CWordBank> TheWordBank;
CSeries* CurrSeries = nullptr;
ClassBook* CurrBook = nullptr;
ClassUnit* CurrUnit = nullptr;
CWord* CurrWord = nullptr;
qint16 CurrWordIndex = 0;
qint16 CurrTestMode = 0;
qint16 WordsPerGroup = 6;
std::function<void()> GameBarRefresher;
std::function<void(const QString&, qint16, bool)> WordReader;
QList<DamagedFile> DamagedFiles;
QSet<QString> ToldOnce;

namespace {

// Every file noted as damaged in this run, told about or not.
QStringList NotedFiles;

std::unique_ptr<ClassUser> FreshUser;

const char* const DefaultNames[] = {"Steven", "Richard", "Mary"};
const QString DefaultFeature = QStringLiteral("1001-0-0-0-0-0-0");
// The numbers of a learner's feature line: last position, points, level and coins.
constexpr int FeatureFields = 6;

void SetDefaultLearner(ClassUser& learner, int position) {
    learner.userName = QString::fromLatin1(DefaultNames[position]);
    learner.LoadUserFeatureFromStr(DefaultFeature);
}

// Whether a learner whose own ID was lost may take this one: no other learner has it or shares
// its unit score slot.
bool IdUsable(qint16 id, int position) {
    for (int k = 0; k < 3; ++k) {
        const qint16 other = Learners[k]->userID;
        if (k != position && other >= 0 && (other == id || ClassUnit::SlotOf(other) == ClassUnit::SlotOf(id)))
            return false;
    }
    return true;
}

bool IdFree(qint16 id, int position) {
    for (int k = 0; k < 3; ++k) {
        if (k != position && Learners[k]->userID == id)
            return false;
    }
    return true;
}

// A single-digit ID for the learner at a position: the position's default when it is usable,
// else the first usable one; when the others already share slots, the first one nobody has.
qint16 FreeId(int position) {
    const qint16 preferred = static_cast<qint16>(position + 1);
    if (IdUsable(preferred, position))
        return preferred;
    for (qint16 id = 0; id <= 9; ++id) {
        if (IdUsable(id, position))
            return id;
    }
    for (qint16 id = 0; id <= 9; ++id) {
        if (IdFree(id, position))
            return id;
    }
    return preferred;
}

enum class Entry { Read, LostId, Missing };

// Reads learner k's entry, noting what is damaged. A damaged ID line loses only the ID.
Entry ReadLearner(const QList<LearnersText::Entry>& entries, int k, ClassUser& learner, LoadResult& result) {
    if (k >= entries.size() || !entries.at(k).complete) {
        const qint32 line = k < entries.size() ? entries.at(k).line : 0;
        result.AddFault(line, QStringLiteral("第 %1 位学员的记录不完整").arg(k + 1));
        return Entry::Missing;
    }
    const LearnersText::Entry& entry = entries.at(k);
    learner.userName = LearnersText::StorableName(entry.name);
    learner.LoadUserFeatureFromStr(entry.feature);
    if (entry.feature.count(QLatin1Char('-')) < FeatureFields - 1)
        result.AddFault(entry.line + 2, QStringLiteral("学员的学习位置、积分或金币不完整"));
    const QString& idLine = entry.idLine;
    if (idLine.isEmpty() || !idLine.back().isDigit()) {
        result.AddFault(entry.line, QStringLiteral("学员编号损坏"));
        return Entry::LostId;
    }
    learner.userID = static_cast<qint16>(idLine.back().digitValue());
    return Entry::Read;
}

// Whether an earlier learner has the same ID or the same unit score slot: the scores of one
// would be taken for the other's.
bool SharesSlot(int k) {
    for (int j = 0; j < k; ++j) {
        if (ClassUnit::SlotOf(Learners[j]->userID) == ClassUnit::SlotOf(Learners[k]->userID))
            return true;
    }
    return false;
}

// Whether files of a learner with this ID are there: word status, answers or read-along stars.
bool HasLearnerFiles(qint16 id) {
    return ModulePubFunc::FileExists(ClassUser::WordStatusPathOf(id)) ||
           ModulePubFunc::FileExists(AnswerHistory::FilePath(id)) ||
           ModulePubFunc::FileExists(ReadAlongStars::FilePath(id));
}

bool IsLearnerId(qint16 id) {
    return std::any_of(Learners.begin(), Learners.end(), [id](const auto& l) { return l->userID == id; });
}

// A learner's files under an ID no learner has are hers whose ID was damaged: when exactly one
// learner has no files and one such ID is there, she takes it back. Other such files are named.
void FindOrphanedFiles(const QList<LearnersText::Entry>& entries, LoadResult& result) {
    QList<qint16> orphans;
    for (qint16 id = 0; id <= 9; ++id) {
        if (!IsLearnerId(id) && HasLearnerFiles(id))
            orphans << id;
    }
    if (orphans.isEmpty())
        return;
    // A learner without files of her own takes an orphaned ID back when it is her position's
    // default, or when she and the ID are the only ones of their kind.
    QList<int> without;
    for (int k = 0; k < 3; ++k) {
        if (!HasLearnerFiles(Learners[k]->userID))
            without << k;
    }
    for (qsizetype o = 0; o < orphans.size();) {
        const qint16 id = orphans.at(o);
        const auto takes = [&](int k) {
            return IdUsable(id, k) && (id == k + 1 || (without.size() == 1 && orphans.size() == 1));
        };
        const auto taker = std::find_if(without.begin(), without.end(), takes);
        if (taker == without.end() || std::count_if(without.begin(), without.end(), takes) > 1) {
            ++o;
            continue;
        }
        const int k = *taker;
        result.AddFault(k < entries.size() ? entries.at(k).line : 0,
                        QStringLiteral("学员“%1”的编号 %2 没有学习记录，编号 %3 的学习记录却不属于任何学员：编号改回 %3")
                            .arg(Learners[k]->userName)
                            .arg(Learners[k]->userID)
                            .arg(id));
        Learners[k]->userID = id;
        without.erase(taker);
        orphans.removeAt(o);
    }
    for (qint16 id : orphans)
        result.AddFault(0, QStringLiteral("编号 %1 的学习记录（%2 等）不属于任何学员")
                               .arg(id)
                               .arg(QDir::toNativeSeparators(ClassUser::WordStatusPathOf(id))));
}

} // namespace

void CreateLearners() {
    for (auto& learner : Learners)
        learner = std::make_unique<ClassUser>();
}

bool SaveUsers() {
    QStringList entries;
    for (const auto& learner : Learners) {
        if (!learner)
            return false;
        entries << learner->GetUserFeatureToStr();
    }
    return ModuleCrpt::WriteDataText(DataPaths::UserNamePath, entries.join(QLatin1Char('\n')));
}

LoadResult LoadUsers() {
    for (auto& learner : Learners) {
        if (!learner)
            learner = std::make_unique<ClassUser>();
    }
    const QString& path = DataPaths::UserNamePath;
    QStringList lines;
    bool converted = false;
    LoadResult result =
        ModuleCrpt::ReadDataLines(path, lines, &converted) ? LoadResult::Success(path) : LoadResult::NotRead(path);
    if (converted)
        result.AddTextConversionFault();
    const QList<LearnersText::Entry> entries = result ? LearnersText::ReadEntries(lines, result) : QList<LearnersText::Entry>();
    Entry read[3];
    for (int k = 0; k < 3; ++k) {
        *Learners[k] = ClassUser();
        Learners[k]->userID = -1;
        read[k] = result ? ReadLearner(entries, k, *Learners[k], result) : Entry::Missing;
        if (read[k] == Entry::Missing)
            SetDefaultLearner(*Learners[k], k);
    }
    for (int k = 0; k < 3; ++k) {
        if (read[k] == Entry::Read && SharesSlot(k)) {
            result.AddFault(k < entries.size() ? entries.at(k).line : 0,
                            QStringLiteral("学员编号 %1 与前面的学员重复或共用成绩位置").arg(Learners[k]->userID));
            read[k] = Entry::LostId;
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (read[k] != Entry::Read)
            Learners[k]->userID = FreeId(k);
    }
    if (!result.IsUnreadable())
        FindOrphanedFiles(entries, result);
    return result;
}

void SetFreshCurrUser() {
    FreshUser = std::make_unique<ClassUser>();
    CurrUser = FreshUser.get();
}

void RefreshGameBar() {
    if (GameBarRefresher)
        GameBarRefresher();
}

void ReadWordAloud(const QString& key, qint16 times, bool async) {
    if (WordReader)
        WordReader(key, times, async);
}

void NoteDamagedFile(const LoadResult& result) {
    if (result.IsUnreadable()) {
        DataBackup::LeaveAlone(result.File());
        if (NotedFiles.contains(result.File()) || DataBackup::WasToldUnreadable(result.File()))
            return;
        NotedFiles << result.File();
        DataBackup::NoteToldUnreadable(result.File());
        DamagedFiles.push_back({result, QString()});
        return;
    }
    // A file is told about once: again in a run, as the program itself wrote it, or as a copy
    // already holds it, the learner was told when its damage was first found.
    if (!result.IsDamaged() || NotedFiles.contains(result.File()) || DataBackup::IsOwnWriting(result.File()) ||
        !DataBackup::KeptCopy(result.File()).isEmpty())
        return;
    NotedFiles << result.File();
    DamagedFiles.push_back({result, DataBackup::KeepCopy(result.File())});
}

void ResetProgramState() {
    CurrSeries = nullptr;
    CurrBook = nullptr;
    CurrUnit = nullptr;
    TheWordBank.reset();
    TheDictionary.reset();
    CurrWord = nullptr;
    CurrWordIndex = 0;
    CurrTestMode = 0;
    WordsPerGroup = 6;
    CurrUser = nullptr;
    FreshUser.reset();
    for (auto& learner : Learners)
        learner.reset();
    GameBarRefresher = nullptr;
    WordReader = nullptr;
    DamagedFiles.clear();
    NotedFiles.clear();
    DataBackup::ForgetLeftAlone();
    ToldOnce.clear();
}

} // namespace ModuleDB2
