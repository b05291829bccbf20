/*
 * Records the words that still lack a recording; each word's key names both a temporary WAV under
 * tmp/ and its scrambled .enw under voice/. Words that already have an .enw are skipped, and the
 * rest are spoken in batches. After each batch, every WAV is read, scrambled into place and
 * deleted.
 */
#include "VoiceMaker.h"

#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "media/Synthesiser.h"

#include <QFile>

#include <cstdio>

using namespace ModulePubFunc;

namespace {

// Words spoken per run of the synthesiser: a failed run costs only these.
constexpr int Batch = 100;

// Writes the scrambled copy of a plain file and removes the plain file.
bool StoreScrambled(const QString& plain, const QString& target) {
    QByteArray bytes;
    // An empty WAV counts as a failed recording.
    const bool ok = ModuleCrpt::ReadFileBytes(plain, bytes) && !bytes.isEmpty();
    // The plain file is removed whether or not it could be read, so a failure leaves no WAV behind
    // either.
    QFile::remove(plain);
    if (!ok)
        return false;
    ModuleCrpt::Scramble(bytes);
    return ModuleCrpt::WriteFileBytes(target, bytes);
}

} // namespace

int VoiceMaker::MakeVoices(const QStringList& writtenForms) {
    QVector<QPair<QString, QString>> jobs;
    // keys runs parallel to jobs, so index start + i finds the key of a batch entry.
    QStringList keys;
    for (const QString& written : writtenForms) {
        const QString key = WordKey(written);
        if (!FileExists(folder + QStringLiteral("/voice/") + key + QStringLiteral(".enw"))) {
            // The synthesiser speaks the trimmed word, while the key comes from the written form
            // as given.
            jobs.append({written.trimmed(), folder + QStringLiteral("/tmp/") + key + QStringLiteral(".wav")});
            keys << key;
        }
    }
    int failures = 0;
    for (qsizetype start = 0; start < jobs.size(); start += Batch) {
        const auto batch = jobs.mid(start, Batch);
        // The result of WriteWaves is not checked; a missing or empty WAV shows up below as that
        // word's failure.
        Synthesiser::WriteWaves(Synthesiser::RecordingVoice, batch);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            const QString target = folder + QStringLiteral("/voice/") + keys.at(start + i) + QStringLiteral(".enw");
            if (!StoreScrambled(batch.at(i).second, target)) {
                ++failures;
                std::fprintf(stderr, "pellimor-data: no recording for %s\n", qPrintable(batch.at(i).first));
            }
        }
    }
    return failures;
}
