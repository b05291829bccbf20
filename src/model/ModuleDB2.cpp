#include "model/ModuleDB2.h"

#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "core/DataBackup.h"
#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"

#include <QStringList>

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

// Reads learner k's three lines, noting what is damaged. A damaged ID line loses only the ID.
Entry ReadLearner(const QStringList& lines, int k, ClassUser& learner, LoadResult& result) {
    const qsizetype first = 3 * k;
    const auto idLineNumber = static_cast<qint32>(first + 1);
    if (first + 2 >= lines.size()) {
        result.AddFault(idLineNumber, QStringLiteral("第 %1 位学员的记录不完整").arg(k + 1));
        return Entry::Missing;
    }
    learner.userName = lines.at(first + 1);
    const QString& feature = lines.at(first + 2);
    learner.LoadUserFeatureFromStr(feature);
    if (feature.count(QLatin1Char('-')) < FeatureFields - 1)
        result.AddFault(idLineNumber + 2, QStringLiteral("学员的学习位置、积分或金币不完整"));
    const QString& idLine = lines.at(first);
    if (idLine.isEmpty() || !idLine.back().isDigit()) {
        result.AddFault(idLineNumber, QStringLiteral("学员编号损坏"));
        return Entry::LostId;
    }
    learner.userID = static_cast<qint16>(idLine.back().digitValue());
    return Entry::Read;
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
    LoadResult result = ModuleCrpt::ReadDataLines(path, lines) ? LoadResult::Success(path) : LoadResult::NotRead(path);
    Entry entries[3];
    for (int k = 0; k < 3; ++k) {
        *Learners[k] = ClassUser();
        Learners[k]->userID = -1;
        entries[k] = result ? ReadLearner(lines, k, *Learners[k], result) : Entry::Missing;
        if (entries[k] == Entry::Missing)
            SetDefaultLearner(*Learners[k], k);
    }
    for (int k = 0; k < 3; ++k) {
        if (entries[k] != Entry::Read)
            Learners[k]->userID = FreeId(k);
    }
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
    ToldOnce.clear();
}

} // namespace ModuleDB2
