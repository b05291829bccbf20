#include "model/ModuleDB2.h"

#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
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
std::function<void()> GameBarRefresher;
std::function<void(const QString&, qint16, bool)> WordReader;

namespace {

std::unique_ptr<ClassUser> FreshUser;

const char* const DefaultNames[] = {"Steven", "Richard", "Mary"};
const QString DefaultFeature = QStringLiteral("1001-0-0-0-0-0-0");

void SetDefaultLearner(ClassUser& learner, int position, qint16 id) {
    learner.userID = id;
    learner.userName = QString::fromLatin1(DefaultNames[position]);
    learner.LoadUserFeatureFromStr(DefaultFeature);
}

bool IdTaken(qint16 id, int except) {
    for (int k = 0; k < 3; ++k) {
        if (k != except && Learners[k] && Learners[k]->userID == id)
            return true;
    }
    return false;
}

// The default ID of a position, or the first single-digit ID no other learner uses, so that an
// unreadable entry never shares a word status file with a readable one.
qint16 FreeDefaultId(int position) {
    const qint16 preferred = static_cast<qint16>(position + 1);
    if (!IdTaken(preferred, position))
        return preferred;
    for (qint16 id = 0; id <= 9; ++id) {
        if (!IdTaken(id, position))
            return id;
    }
    return preferred;
}

// Reads one learner's three lines; false when the entry is missing or its ID line has no digit.
bool ReadLearner(const QStringList& lines, int k, ClassUser& learner) {
    const qsizetype first = 3 * k;
    if (first + 2 >= lines.size())
        return false;
    const QString idLine = lines.at(first);
    if (idLine.isEmpty() || !idLine.back().isDigit())
        return false;
    learner.userID = static_cast<qint16>(idLine.back().digitValue());
    learner.userName = lines.at(first + 1);
    learner.LoadUserFeatureFromStr(lines.at(first + 2));
    return true;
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

void LoadUsers() {
    for (auto& learner : Learners) {
        if (!learner)
            learner = std::make_unique<ClassUser>();
    }
    QStringList lines;
    const bool readable = ModuleCrpt::ReadDataLines(DataPaths::UserNamePath, lines);
    bool ok[3] = {};
    for (int k = 0; k < 3; ++k)
        ok[k] = readable && ReadLearner(lines, k, *Learners[k]);
    for (int k = 0; k < 3; ++k) {
        if (!ok[k]) {
            *Learners[k] = ClassUser();
            Learners[k]->userID = -1;
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (!ok[k])
            SetDefaultLearner(*Learners[k], k, FreeDefaultId(k));
    }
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

void ResetProgramState() {
    CurrSeries = nullptr;
    CurrBook = nullptr;
    CurrUnit = nullptr;
    TheWordBank.reset();
    TheDictionary.reset();
    CurrWord = nullptr;
    CurrWordIndex = 0;
    CurrTestMode = 0;
    CurrUser = nullptr;
    FreshUser.reset();
    for (auto& learner : Learners)
        learner.reset();
    GameBarRefresher = nullptr;
    WordReader = nullptr;
}

} // namespace ModuleDB2
