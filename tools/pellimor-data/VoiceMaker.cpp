#include "VoiceMaker.h"

#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"

#include <QFile>
#include <QProcess>

#include <deque>
#include <memory>

using namespace ModulePubFunc;

namespace {

constexpr int Parallel = 2;

// Writes the scrambled copy of a plain file and removes the plain file.
bool StoreScrambled(const QString& plain, const QString& target) {
    QByteArray bytes;
    const bool ok = ModuleCrpt::ReadFileBytes(plain, bytes) && !bytes.isEmpty();
    QFile::remove(plain);
    if (!ok)
        return false;
    ModuleCrpt::Scramble(bytes);
    return ModuleCrpt::WriteFileBytes(target, bytes);
}

} // namespace

int VoiceMaker::MakeVoices(const QStringList& writtenForms) {
    struct Job {
        QString written, key;
    };
    std::deque<Job> jobs;
    for (const QString& written : writtenForms) {
        const QString key = WordKey(written);
        if (!FileExists(folder + QStringLiteral("/voice/") + key + QStringLiteral(".enw")))
            jobs.push_back({written.trimmed(), key});
    }
    int failures = 0;
    std::vector<std::pair<std::unique_ptr<QProcess>, Job>> running;
    while (!jobs.empty() || !running.empty()) {
        while (!jobs.empty() && static_cast<int>(running.size()) < Parallel) {
            Job job = jobs.front();
            jobs.pop_front();
            auto process = std::make_unique<QProcess>();
            const QString wav = folder + QStringLiteral("/tmp/") + job.key + QStringLiteral(".wav");
            // A slower British voice with a short pause before the word suits young listeners.
            process->start(QStringLiteral("espeak-ng"),
                           {QStringLiteral("-v"), QStringLiteral("en-gb"), QStringLiteral("-s"),
                            QStringLiteral("130"), QStringLiteral("-g"), QStringLiteral("4"),
                            QStringLiteral("-w"), wav, job.written});
            running.emplace_back(std::move(process), job);
        }
        auto& [process, job] = running.front();
        process->waitForFinished(30000);
        const QString wav = folder + QStringLiteral("/tmp/") + job.key + QStringLiteral(".wav");
        const bool ok = process->error() == QProcess::UnknownError &&
                        process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 &&
                        StoreScrambled(wav, folder + QStringLiteral("/voice/") + job.key + QStringLiteral(".enw"));
        if (!ok) {
            ++failures;
            qWarning("no recording for %s", qPrintable(job.written));
        }
        running.erase(running.begin());
    }
    return failures;
}

