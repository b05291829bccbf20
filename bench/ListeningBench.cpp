// How well the recordings are heard, and how fair the read-along verdicts are. Each runs once
// and prints its figures after the table.
#include "RatioReporter.h"
#include "SpokenWords.h"

#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "listening/ReadAlongJudge.h"
#include "listening/SpeechAudio.h"
#include "listening/WordRecogniser.h"
#include "media/Synthesiser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace {

constexpr int RecognitionWords = 200;
constexpr int ReadAlongWords = 320;

using Voice = Synthesiser::Voice;

std::string Named(const QString& text) {
    return text.toStdString();
}

// Speaks each text in the voice; the 16 kHz samples of each, empty where it failed.
QVector<QVector<qint16>> Spoken(Voice voice, const QStringList& texts) {
    QTemporaryDir dir;
    QVector<QPair<QString, QString>> jobs;
    for (int i = 0; i < texts.size(); ++i)
        jobs.append({texts.at(i), dir.filePath(QString::number(i) + QStringLiteral(".wav"))});
    Synthesiser::WriteWaves(voice, jobs);
    QVector<QVector<qint16>> samples;
    for (const auto& job : jobs) {
        QByteArray wave;
        ModuleCrpt::ReadFileBytes(job.second, wave);
        samples << SpeechAudio::FromWave(wave);
    }
    return samples;
}

// The default installation's recording of each word.
QVector<QVector<qint16>> Recorded(const QStringList& words) {
    QVector<QVector<qint16>> samples;
    for (const QString& word : words) {
        QByteArray wave;
        ModuleCrpt::ReadFileBytes(QStringLiteral(PELLIMOR_INSTALL_DIR "/voice/") + ModulePubFunc::WordKey(word) +
                                      QStringLiteral(".enw"),
                                  wave);
        ModuleCrpt::Scramble(wave);
        samples << SpeechAudio::FromWave(wave);
    }
    return samples;
}

int Recognised(const QStringList& words, const QVector<QVector<qint16>>& samples) {
    WordRecogniser recogniser;
    int right = 0;
    for (int i = 0; i < words.size(); ++i)
        right += recogniser.Choose(samples.at(i), words).choice == i ? 1 : 0;
    return right;
}

// Each word of a sample of 200 heard among all 200, as the recogniser hears it.
void BM_RecognitionOfRecordings(benchmark::State& state) {
    const QStringList words = SpokenWords().Dictionary(RecognitionWords);
    for (auto _ : state)
        RatioReporter::Figure("recognised_of_200", "built_recordings", Recognised(words, Recorded(words)));
}
BENCHMARK(BM_RecognitionOfRecordings)->Iterations(1)->Unit(benchmark::kSecond);

// The same words freshly spoken by each voice Debian offers: how the recordings' voice was chosen.
void BM_RecognitionOfVoices(benchmark::State& state) {
    const QStringList words = SpokenWords().Dictionary(RecognitionWords);
    const auto voice = static_cast<Voice>(state.range(0));
    for (auto _ : state)
        RatioReporter::Figure("recognised_of_200", Named(Synthesiser::Name(voice)),
                              Recognised(words, Spoken(voice, words)));
}
BENCHMARK(BM_RecognitionOfVoices)
    ->DenseRange(static_cast<int>(Voice::FestivalSlt), static_cast<int>(Voice::EspeakGb))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Not speech: silence, hiss, loud noise, hum, rumble and clicks, two seconds each.
QVector<QVector<qint16>> NotSpeech() {
    std::mt19937 random(7);
    std::normal_distribution<double> gauss;
    QVector<QVector<qint16>> sounds;
    constexpr int Length = 2 * SpeechAudio::Rate;
    for (int seed = 0; seed < 5; ++seed) {
        QVector<qint16> silence(Length, 0), hiss(Length), loud(Length), hum(Length), rumble(Length), clicks(Length, 0);
        double brown = 0;
        for (int i = 0; i < Length; ++i) {
            hiss[i] = static_cast<qint16>(gauss(random) * 150);
            loud[i] = static_cast<qint16>(std::clamp(gauss(random) * 6000, -32000.0, 32000.0));
            hum[i] = static_cast<qint16>(3000 * std::sin(2 * M_PI * (50 + 10 * seed) * i / SpeechAudio::Rate));
            brown = 0.995 * brown + gauss(random) * 400;
            rumble[i] = static_cast<qint16>(std::clamp(brown, -32000.0, 32000.0));
            if (i % (SpeechAudio::Rate / (3 + seed)) < 40)
                clicks[i] = static_cast<qint16>(12000 * (i % 2 ? 1 : -1));
        }
        sounds << silence << hiss << loud << hum << rumble << clicks;
    }
    return sounds;
}

struct Tally {
    int total = 0, accepted = 0;
    void Add(bool wasAccepted) {
        ++total;
        accepted += wasAccepted ? 1 : 0;
    }
    double Share() const { return total ? static_cast<double>(accepted) / total : 0; }
};

// Judges recordings as the read-along button does, timing each decision.
class TimedJudge {
public:
    bool Accepts(const QVector<qint16>& samples, const SpokenWords::InUnit& item) {
        QStringList others = item.unit;
        others.removeAll(item.word);
        QElapsedTimer clock;
        clock.start();
        const bool accepted = ReadAlongJudge::Shared().Judge(samples, item.word, others).outcome ==
                              ReadAlongJudge::Outcome::Accepted;
        const double seconds = clock.nsecsElapsed() / 1e9;
        judging += seconds;
        slowest = std::max(slowest, seconds);
        audio += static_cast<double>(samples.size()) / SpeechAudio::Rate;
        return accepted;
    }
    double judging = 0, audio = 0, slowest = 0;
};

struct Tallies {
    Tally right, other, unrelated, noise;
};

// Each voice says its share of the words, for each the next word of its unit, and a word of
// another unit.
void JudgeVoice(Voice voice, const QVector<SpokenWords::InUnit>& items, TimedJudge& judge, Tallies& all) {
    QStringList words, others, unrelated;
    for (int i = 0; i < items.size(); ++i) {
        const auto& item = items.at(i);
        words << item.word;
        others << item.unit.at((item.unit.indexOf(item.word) + 1) % item.unit.size());
        unrelated << items.at((i + items.size() / 2) % items.size()).word;
    }
    const auto saidRight = Spoken(voice, words);
    const auto saidOther = Spoken(voice, others);
    const auto saidUnrelated = Spoken(voice, unrelated);
    Tally voiceRight, voiceOther;
    for (int i = 0; i < items.size(); ++i) {
        const bool rightAccepted = judge.Accepts(saidRight.at(i), items.at(i));
        const bool otherAccepted = judge.Accepts(saidOther.at(i), items.at(i));
        const bool unrelatedAccepted = judge.Accepts(saidUnrelated.at(i), items.at(i));
        for (Tally* tally : {&all.right, &voiceRight})
            tally->Add(rightAccepted);
        for (Tally* tally : {&all.other, &voiceOther})
            tally->Add(otherAccepted);
        all.unrelated.Add(unrelatedAccepted);
    }
    const std::string name = Named(Synthesiser::Name(voice));
    RatioReporter::Figure("share", "right_word_accepted_" + name, voiceRight.Share());
    RatioReporter::Figure("share", "other_word_rejected_" + name, 1 - voiceOther.Share());
}

// Words said by every voice but the recordings' own, judged against their units; then
// sounds that are no speech.
void BM_ReadAlong(benchmark::State& state) {
    const QVector<SpokenWords::InUnit> items = SpokenWords().UnitWords(ReadAlongWords);
    QVector<Voice> voices;
    for (int v = static_cast<int>(Voice::FestivalSlt); v <= static_cast<int>(Voice::EspeakGb); ++v)
        if (static_cast<Voice>(v) != Synthesiser::RecordingVoice)
            voices << static_cast<Voice>(v);
    TimedJudge judge;
    Tallies all;
    for (auto _ : state) {
        ReadAlongJudge::Shared().IsReady();
        for (int v = 0; v < voices.size(); ++v) {
            QVector<SpokenWords::InUnit> mine;
            for (int i = v; i < items.size(); i += voices.size())
                mine << items.at(i);
            JudgeVoice(voices.at(v), mine, judge, all);
        }
        for (const auto& sound : NotSpeech())
            all.noise.Add(judge.Accepts(sound, items.first()));
    }
    RatioReporter::Figure("share", "right_word_accepted", all.right.Share());
    RatioReporter::Figure("share", "other_word_rejected", 1 - all.other.Share());
    RatioReporter::Figure("share", "unrelated_word_rejected", 1 - all.unrelated.Share());
    RatioReporter::Figure("share", "silence_and_noise_rejected", 1 - all.noise.Share());
    RatioReporter::Figure("count", "words_judged", all.right.total);
    RatioReporter::Figure("ratio", "decision_time_per_audio_second", judge.judging / judge.audio);
    RatioReporter::Figure("seconds", "slowest_decision", judge.slowest);
}
BENCHMARK(BM_ReadAlong)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
