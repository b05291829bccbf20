#include "core/ModuleCrpt.h"
#include "model/ModuleDB2.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "screens/ProgramData.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "support/TestFiles.h"
#include "support/ChineseText.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const Files[] = {"usrdat/uname.dat", "usrdat/WordStatus-1.wst", "usrdat/wordbank.cik"};

// The shutdown save of a run in which the learner played: learners, word status, word bank,
// through the progress window as the program runs it. The state is prepared first; ready() is
// called just before the files are written.
bool RunShutdown(const std::function<void()>& ready) {
    ModuleDB2::CreateLearners();
    ModuleDB2::LoadUsers();
    ModuleDB2::CurrUser = ModuleDB2::Learners[0].get();
    ModuleDB2::CurrUser->myScore += 50;
    ModuleDB2::TheDictionary = std::make_unique<ClassDBdictionary>();
    ModuleDB2::TheDictionary->LoadSysDic();
    ModuleDB2::CurrUser->LoadUserWordStatus();
    ModuleDB2::TheDictionary->FindWord(U("apple"))->SetStatus(1, 0);
    ModuleDB2::TheWordBank = std::make_unique<CWordBank>();
    ModuleDB2::TheWordBank->LoadSeriesList();
    CSeries* course = nullptr;
    for (qint32 i = 0; ModuleDB2::TheWordBank->GetSeriesByIndex(i, course); ++i)
        course->ValidUnitNum();
    ClassBook* book = nullptr;
    ClassUnit* unit = nullptr;
    ModuleDB2::TheWordBank->Set_SeriesBookUnit(1001, course, 0, book, 0, unit);
    unit->SetUnitStatus(2, 100);
    ready();
    return ProgramData::SaveProgramData();
}

class ShutdownSave : public ::testing::Test {
protected:
    void SetUp() override {
        install.InstallFixture(U("stddic.txt"), U("dat/stddic.dic"));
        install.WriteData(U("usrdat/uname.dat"),
                          U("@ursid - 1\nSteven\n1001-0-0-7-0-1\n@ursid - 2\nRichard\n1001-0-0-0-0-0\n@ursid - 3\nMary\n1001-0-0-0-0-0"));
        install.WriteData(U("usrdat/WordStatus-1.wst"), U("@ursid - 1\nPEAR#2#0"));
        install.WriteData(U("usrdat/wordbank.cik"), TempInstall::LargeWordBank(400));
        for (const char* f : Files)
            oldFiles << install.ReadBytes(U(f));
    }

    void RestoreOld() const {
        for (int i = 0; i < 3; ++i)
            install.WriteBytes(U(Files[i]), oldFiles.at(i));
    }

    // Runs the shutdown in a child; killAfterUs < 0 lets it finish. Returns the child's status
    // and, through elapsedUs, how long the writing took.
    int RunChild(qint64 killAfterUs, qint64* elapsedUs = nullptr, rlim_t fileLimit = RLIM_INFINITY) const {
        int ready[2];
        if (pipe(ready) != 0)
            return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            signal(SIGXFSZ, SIG_IGN);
            const bool ok = RunShutdown([&] {
                rlimit limit{fileLimit, fileLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
                const char byte = 1;
                (void)!write(ready[1], &byte, 1);
            });
            _exit(ok ? 0 : 1);
        }
        close(ready[1]);
        char byte = 0;
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
        QElapsedTimer timer;
        timer.start();
        if (killAfterUs >= 0) {
            usleep(static_cast<useconds_t>(killAfterUs));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (elapsedUs)
            *elapsedUs = timer.nsecsElapsed() / 1000;
        return status;
    }

    // A file is written unnamed, then linked beside its target under a temporary name and
    // renamed over it. A kill between those two steps leaves that link, which holds the whole
    // new file; anything else beside the three files would be a half-written one.
    void ExpectNothingHalfWrittenBeside(const QList<QByteArray>& newFiles, int kill) const {
        for (const QString& name : UsrdatFiles()) {
            int owner = -1;
            for (int i = 0; i < 3; ++i) {
                const QString target = QFileInfo(U(Files[i])).fileName();
                if (name == target || name.startsWith(target + QLatin1Char('.')))
                    owner = i;
            }
            ASSERT_GE(owner, 0) << name.toStdString() << " after a kill at " << kill;
            if (name != QFileInfo(U(Files[owner])).fileName()) {
                EXPECT_EQ(install.ReadBytes(U("usrdat/") + name), newFiles.at(owner))
                    << name.toStdString() << " after a kill at " << kill;
            }
        }
    }

    QStringList UsrdatFiles() const { return TestFiles::SavedFiles(install.Path(U("usrdat"))); }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    QList<QByteArray> oldFiles;
};

TEST_F(ShutdownSave, AKilledSaveLeavesEachFileWholeOldOrNew) {
    qint64 duration = 0;
    const int status = RunChild(-1, &duration);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QList<QByteArray> newFiles;
    for (int i = 0; i < 3; ++i) {
        newFiles << install.ReadBytes(U(Files[i]));
        ASSERT_NE(newFiles.at(i), oldFiles.at(i)) << Files[i];
    }
    int killedMidway = 0;
    for (int k = 0; k < 50; ++k) {
        RestoreOld();
        const int killed = RunChild(duration * k / 50);
        if (WIFSIGNALED(killed))
            ++killedMidway;
        for (int i = 0; i < 3; ++i) {
            const QByteArray now = install.ReadBytes(U(Files[i]));
            EXPECT_TRUE(now == oldFiles.at(i) || now == newFiles.at(i)) << Files[i] << " after a kill at " << k;
        }
        ExpectNothingHalfWrittenBeside(newFiles, k);
    }
    // Most kills must land while the child still runs, or the test proves little; a loaded
    // machine stretches the timing, so a fifth is enough.
    EXPECT_GT(killedMidway, 10);
}

TEST_F(ShutdownSave, AFullDiskKeepsTheOldFilesAndReportsTheFailure) {
    // Room for the small files, not for the word bank.
    const rlim_t limit = 64 * 1024;
    ASSERT_GT(oldFiles.at(2).size(), static_cast<qsizetype>(limit));
    const int status = RunChild(-1, nullptr, limit);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "a failed save must not be reported as done";
    EXPECT_EQ(install.ReadBytes(U(Files[2])), oldFiles.at(2));
    EXPECT_EQ(UsrdatFiles(), (QStringList{U("WordStatus-1.wst"), U("uname.dat"), U("wordbank.cik")}));
    QStringList learners;
    ASSERT_TRUE(ModuleCrpt::ReadDataLines(install.Path(U(Files[0])), learners));
    EXPECT_EQ(learners.at(2), U("1001-0-0-67-0-2")) << "the learners file fitted and was written";
}

} // namespace
