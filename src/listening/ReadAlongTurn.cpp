/*
 * Runs one read-along turn and keeps its result: Run loads the shared judge, may play the word,
 * records through the platform, turns the judge's verdict into a Result and passes accepted stars
 * to KeepBest. OthersInUnit builds the rival list that Run takes as others. BestOf and KeepBest
 * read the same per-learner stars file, keyed by the word's English key, and both do nothing
 * without a signed-in learner.
 */
#include "listening/ReadAlongTurn.h"

#include "core/ModuleAPI.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "model/ReadAlongStars.h"

ReadAlongTurn::Result ReadAlongTurn::Run(const CWord& word, const QStringList& others, bool play,
                                         const std::function<void()>& listening) {
    Result result;
    // The model loads before the word is played: the child may answer as soon as it ends.
    ReadAlongJudge& judge = ReadAlongJudge::Shared();
    // Readiness is checked before playing, yet the word is still played when the model is missing;
    // the trouble is reported only after playback.
    const bool ready = judge.IsReady();
    if (play)
        word.ReadMe(1, false);
    if (!ready) {
        result.trouble = Trouble::NoSpeechModel;
        return result;
    }
    if (listening)
        listening();
    const Platform::SpeechRecording heard = ModuleAPI::ThePlatform().RecordSpeech(ListenMs);
    if (!heard.microphone) {
        result.trouble = Trouble::NoMicrophone;
        return result;
    }
    const ReadAlongJudge::Verdict verdict = judge.Judge(heard.samples, word.UserEn, others);
    result.outcome = verdict.outcome;
    // Only NotHeard sets a trouble: a recording whose every sample is zero is Silence, any other
    // is NoSpeech, and a Rejected verdict leaves trouble None.
    if (verdict.outcome == ReadAlongJudge::Outcome::NotHeard)
        result.trouble = verdict.deadSilent ? Trouble::Silence : Trouble::NoSpeech;
    result.tooLoud = verdict.tooLoud;
    result.weakFirst = verdict.weakFirst;
    result.weakCount = verdict.weakCount;
    result.weakPhone = verdict.weakPhone;
    result.weakAtEnd = verdict.weakAtEnd;
    // Stars are forced to 0 unless accepted, so a rejected verdict's stars never reach the caller
    // or the stars file.
    result.stars = result.Accepted() ? verdict.stars : 0;
    if (result.Accepted())
        KeepBest(word, result.stars);
    return result;
}

QStringList ReadAlongTurn::OthersInUnit(const ClassUnit* unit, const CWord& word) {
    QStringList others;
    CWord* other = nullptr;
    // The loop stops at the first ID that GetWordByID fails on and never runs for a null unit. The
    // word itself is skipped by its English key, while the rivals are collected as written, each
    // spelling once.
    for (qint32 i = 0; unit && unit->GetWordByID(i, other); ++i) {
        if (other && other->English != word.English && !others.contains(other->UserEn))
            others << other->UserEn;
    }
    return others;
}

int ReadAlongTurn::BestOf(const CWord& word) {
    if (!ModuleDB2::CurrUser)
        return 0;
    ReadAlongStars stars;
    stars.Load(ModuleDB2::CurrUser->userID);
    return stars.Stars(word.English);
}

void ReadAlongTurn::KeepBest(const CWord& word, int stars) {
    if (!ModuleDB2::CurrUser)
        return;
    const qint16 learner = ModuleDB2::CurrUser->userID;
    ReadAlongStars file;
    const LoadResult loaded = file.Load(learner);
    // Keep decides whether the stars beat the stored best; the file is rewritten only when they
    // do.
    if (file.Keep(word.English, stars)) {
        // The damaged file's bytes are kept before the rewrite drops its unreadable lines.
        ModuleDB2::NoteDamagedFile(loaded);
        file.Save(learner);
    }
}
