/*
 * Holds the program-wide globals: data paths built from AppPath, the three learners, the current
 * learner, word and test mode, and the game-bar callback. SetFreshCurrUser and ReleaseProgramState
 * keep CurrUser from pointing at a learner that has been freed.
 */
#include "ModuleDB2.h"

#include "model/CWord.h"
#include "model/ClassUser.h"

namespace ModuleDB2 {

QString AppPath;
QString StdDicPath;
QString UsrDicPath;
QString UserNamePath;

std::array<std::unique_ptr<ClassUser>, 3> Learners;
ClassUser* CurrUser = nullptr;
CWord* CurrWord = nullptr;
qint16 CurrWordIndex = 0;
qint16 CurrTestMode = 0;
std::function<void()> GameBarRefresher;

namespace {
// Owns the learner that SetFreshCurrUser creates; CurrUser only borrows it, and a new call
// destroys the previous one.
std::unique_ptr<ClassUser> FreshUser;
}

QString DataPath(const QString& relative) {
    return AppPath + relative;
}

void InitDataPaths() {
    StdDicPath = DataPath(QStringLiteral("/dat/stddic.dic"));
    UsrDicPath = DataPath(QStringLiteral("/dat/usrdic.dic"));
    UserNamePath = DataPath(QStringLiteral("/usrdat/uname.dat"));
}

void SetFreshCurrUser() {
    FreshUser = std::make_unique<ClassUser>();
    CurrUser = FreshUser.get();
}

void RefreshGameBar() {
    if (GameBarRefresher)
        GameBarRefresher();
}

void ReleaseProgramState() {
    CurrWord = nullptr;
    CurrWordIndex = 0;
    CurrTestMode = 0;
    CurrUser = nullptr;
    FreshUser.reset();
    for (auto& learner : Learners)
        learner.reset();
}

} // namespace ModuleDB2
