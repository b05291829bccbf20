// How well the recordings are heard, and how fair the read-along verdicts are. Each runs once
// and prints its figures after the table.
#include "RatioReporter.h"
#include "ReplayedVerdicts.h"
#include "SpeechConditions.h"
#include "SpokenWords.h"

#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "listening/ReadAlongJudge.h"
#include "listening/SpeechAudio.h"
#include "listening/Transcriber.h"
#include "listening/WordRecogniser.h"
#include "media/Synthesiser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace {

constexpr int RecognitionWords = 200;
constexpr int ReadAlongWords = 192; // a row, for each of the tuned and the held-out voices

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

// Milliseconds to bring 3 s of 48 kHz audio to 16 kHz, the best of a few tries.
double ResampleMilliseconds() {
    QVector<qint16> audio(3 * 48000);
    for (qsizetype i = 0; i < audio.size(); ++i)
        audio[i] = static_cast<qint16>(8000 * std::sin(i * 0.05) + 3000 * std::sin(i * 0.31));
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(SpeechAudio::Resample(audio, 48000));
        best = std::min(best, clock.nsecsElapsed() / 1e6);
    }
    return best;
}

// Resampling before and after the first espeak-ng transcription of the run (which once made
// sin and cos slow for the rest of the process): registered first, so that it runs first.
void BM_ResampleAroundTranscription(benchmark::State& state) {
    for (auto _ : state) {
        const double before = ResampleMilliseconds();
        Transcriber::Ipa(QStringLiteral("thermometer"), Transcriber::Accent::American);
        const double after = ResampleMilliseconds();
        RatioReporter::Figure("milliseconds", "resample_3s_48khz_before_transcription", before);
        RatioReporter::Figure("milliseconds", "resample_3s_48khz_after_transcription", after);
        RatioReporter::Figure("ratio", "resample_after_over_before_transcription", after / before);
    }
}
BENCHMARK(BM_ResampleAroundTranscription)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    // PELLIMOR_BENCH_GAPS names a file that gets one line per verdict ("row gap outcome"): what
    // the thresholds are set from. PELLIMOR_BENCH_RECORDINGS names a folder that gets every
    // recording judged, a wave file each, and verdicts.tsv, a line each: the file, the row, the
    // word, the unit's other words ("|" between them) and the verdict; bench/replay_verdicts judges
    // them again, so that a change to the judge is tried in minutes.
    TimedJudge() {
        const QString path = qEnvironmentVariable("PELLIMOR_BENCH_GAPS");
        if (!path.isEmpty()) {
            gaps.setFileName(path);
            gaps.open(QIODevice::WriteOnly | QIODevice::Text);
        }
        const QString folder = qEnvironmentVariable("PELLIMOR_BENCH_RECORDINGS");
        if (!folder.isEmpty() && QDir().mkpath(folder)) {
            recordings.setPath(folder);
            verdicts.setFileName(recordings.filePath(QStringLiteral("verdicts.tsv")));
            verdicts.open(QIODevice::WriteOnly | QIODevice::Text);
        }
    }
    QString row;
    ReadAlongJudge::Outcome Judge(const QVector<qint16>& samples, const SpokenWords::InUnit& item) {
        QStringList others = item.unit;
        others.removeAll(item.word);
        QElapsedTimer clock;
        clock.start();
        const ReadAlongJudge::Verdict verdict = ReadAlongJudge::Shared().Judge(samples, item.word, others);
        const ReadAlongJudge::Outcome outcome = verdict.outcome;
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (gaps.isOpen())
            gaps.write(QStringLiteral("%1 %2 %3\n").arg(row).arg(verdict.gap).arg(static_cast<int>(outcome)).toUtf8());
        if (verdicts.isOpen())
            Keep(samples, item.word, others, outcome);
        judging += seconds;
        slowest = std::max(slowest, seconds);
        audio += static_cast<double>(samples.size()) / SpeechAudio::Rate;
        return outcome;
    }
    bool Accepts(const QVector<qint16>& samples, const SpokenWords::InUnit& item) {
        return Judge(samples, item) == ReadAlongJudge::Outcome::Accepted;
    }
    double judging = 0, audio = 0, slowest = 0;

private:
    void Keep(const QVector<qint16>& samples, const QString& word, const QStringList& others,
              ReadAlongJudge::Outcome outcome) {
        const QString file = recordings.filePath(QStringLiteral("%1.wav").arg(kept++, 5, 10, QLatin1Char('0')));
        QFile wave(file);
        if (!wave.open(QIODevice::WriteOnly) || wave.write(SpeechConditions::WaveOf(samples)) < 0)
            return;
        const QStringList fields = {file, row, word, others.join(QLatin1Char('|')), ReplayedVerdicts::Name(outcome)};
        verdicts.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    }

    QFile gaps, verdicts;
    QDir recordings;
    int kept = 0;
};

// One word of a unit said by one voice, with another word of its unit and three words of other
// units (the background talk), said by the same voice.
struct SaidItem {
    SpokenWords::InUnit item;
    QVector<qint16> right, other, talk;
};

// Tuned: the thresholds were set on these voices and words. Held out: never looked at while
// tuning. Every voice but the recordings' own is in one of them.
struct VoiceSet {
    const char* name;
    QVector<Voice> voices;
    int parity; // which of the sampled words: even or odd
};

const VoiceSet Sets[] = {
    {"tuned", {Voice::FliteAwb, Voice::EspeakUs, Voice::FestivalSlt}, 0},
    {"held_out", {Voice::FliteSlt, Voice::FliteKal, Voice::EspeakGb}, 1},
};

int ItemsPerSet() {
    const int asked = qEnvironmentVariableIntValue("PELLIMOR_BENCH_ITEMS");
    return asked > 0 ? asked : ReadAlongWords;
}

QVector<qint16> Joined(const QVector<QVector<qint16>>& parts) {
    QVector<qint16> joined;
    for (const auto& part : parts)
        joined += part;
    return joined;
}

QVector<SaidItem> SayAll(const VoiceSet& set, const QVector<SpokenWords::InUnit>& items) {
    QVector<SpokenWords::InUnit> mine;
    for (int i = set.parity; i < items.size(); i += 2)
        mine << items.at(i);
    QVector<SaidItem> said;
    for (int v = 0; v < set.voices.size(); ++v) {
        QStringList words, others, talk;
        QVector<SpokenWords::InUnit> share;
        for (int i = v; i < mine.size(); i += set.voices.size()) {
            const auto& item = mine.at(i);
            share << item;
            words << item.word;
            others << item.unit.at((item.unit.indexOf(item.word) + 1) % item.unit.size());
            for (int k = 1; k <= 3; ++k)
                talk << mine.at((i + k * mine.size() / 4) % mine.size()).word;
        }
        const auto saidRight = Spoken(set.voices.at(v), words);
        const auto saidOther = Spoken(set.voices.at(v), others);
        const auto saidTalk = Spoken(set.voices.at(v), talk);
        for (int i = 0; i < share.size(); ++i)
            said.push_back({share.at(i), saidRight.at(i), saidOther.at(i), Joined(saidTalk.mid(i * 3, 3))});
    }
    return said;
}

bool Measured(SpeechConditions::Condition condition) {
    const QStringList only = qEnvironmentVariable("PELLIMOR_BENCH_CONDITIONS").split(',', Qt::SkipEmptyParts);
    return only.isEmpty() || only.contains(SpeechConditions::Name(condition));
}

std::string RowName(const char* what, SpeechConditions::Condition condition, const VoiceSet& set) {
    return std::string(what) + "_" + Named(SpeechConditions::Name(condition)) + "_" + set.name;
}

// Each condition: the right word accepted, another word of the unit rejected.
void JudgeConditions(const VoiceSet& set, const QVector<SaidItem>& said, TimedJudge& judge) {
    for (const auto condition : SpeechConditions::All) {
        if (!Measured(condition))
            continue;
        Tally right, other;
        for (int i = 0; i < said.size(); ++i) {
            const SaidItem& s = said.at(i);
            judge.row = QStringLiteral("right_") + SpeechConditions::Name(condition) + QLatin1Char('_') + set.name;
            right.Add(judge.Accepts(SpeechConditions::Apply(condition, s.right, s.talk, i), s.item));
            judge.row = QStringLiteral("other_") + SpeechConditions::Name(condition) + QLatin1Char('_') + set.name;
            other.Add(judge.Accepts(SpeechConditions::Apply(condition, s.other, s.talk, i), s.item));
        }
        RatioReporter::Figure("share", RowName("right_accepted", condition, set), right.Share());
        RatioReporter::Figure("share", RowName("other_rejected", condition, set), 1 - other.Share());
    }
}

// No word at all: the talk alone, and sounds that are no speech.
void JudgeNoWord(const VoiceSet& set, const QVector<SaidItem>& said, TimedJudge& judge) {
    Tally talk, noise;
    judge.row = QStringLiteral("talk_alone_") + set.name;
    for (const SaidItem& s : said)
        talk.Add(judge.Accepts(SpeechConditions::TalkAlone(s.right, s.talk), s.item));
    judge.row = QStringLiteral("noise_alone_") + set.name;
    for (const auto& sound : NotSpeech())
        noise.Add(judge.Accepts(sound, said.first().item));
    RatioReporter::Figure("share", std::string("talk_alone_accepted_") + set.name, talk.Share());
    RatioReporter::Figure("share", std::string("noise_alone_accepted_") + set.name, noise.Share());
}

// The same clean recordings judged first to last, then last to first.
void JudgeTwiceInTurn(const VoiceSet& set, const QVector<SaidItem>& said, TimedJudge& judge) {
    QVector<ReadAlongJudge::Outcome> forward(said.size() * 2), backward(said.size() * 2);
    const auto clean = [](const QVector<qint16>& word) {
        return SpeechConditions::Apply(SpeechConditions::Condition::Clean, word);
    };
    judge.row = QStringLiteral("order_") + set.name;
    for (int i = 0; i < said.size(); ++i) {
        forward[2 * i] = judge.Judge(clean(said.at(i).right), said.at(i).item);
        forward[2 * i + 1] = judge.Judge(clean(said.at(i).other), said.at(i).item);
    }
    for (int i = said.size() - 1; i >= 0; --i) {
        backward[2 * i + 1] = judge.Judge(clean(said.at(i).other), said.at(i).item);
        backward[2 * i] = judge.Judge(clean(said.at(i).right), said.at(i).item);
    }
    int changed = 0;
    for (int i = 0; i < forward.size(); ++i)
        changed += forward.at(i) != backward.at(i) ? 1 : 0;
    RatioReporter::Figure("share", std::string("verdicts_changed_by_order_") + set.name,
                          static_cast<double>(changed) / std::max<qsizetype>(1, forward.size()));
}

// Words said by every voice but the recordings' own, in each condition, judged against their
// units by one judge that has heard other words first; then the talk and noise alone, and the
// order of the turns.
void BM_ReadAlong(benchmark::State& state) {
    if (!SpeechConditions::HaveSox()) {
        state.SkipWithError("sox is not installed");
        return;
    }
    const QVector<SpokenWords::InUnit> items = SpokenWords().UnitWords(2 * ItemsPerSet());
    TimedJudge judge;
    int judged = 0;
    for (auto _ : state) {
        ReadAlongJudge::Shared().IsReady();
        for (const VoiceSet& set : Sets) {
            const QVector<SaidItem> said = SayAll(set, items);
            judged += said.size();
            JudgeTwiceInTurn(set, said, judge);
            JudgeConditions(set, said, judge);
            JudgeNoWord(set, said, judge);
        }
    }
    RatioReporter::Figure("count", "words_per_row", judged / 2);
    RatioReporter::Figure("ratio", "decision_time_per_audio_second", judge.judging / judge.audio);
    RatioReporter::Figure("seconds", "slowest_decision", judge.slowest);
}
BENCHMARK(BM_ReadAlong)->Iterations(1)->Unit(benchmark::kSecond);

// A sound Chinese-speaking children often get wrong, made wrong on purpose through espeak-ng's
// phoneme input: which letters should then be pointed out.
struct Mispronounced {
    const char* name;
    QString (*change)(const QString& phonemes); // "" when the word has no such sound
    bool (*pointed)(const QString& written, const ReadAlongJudge::Verdict& verdict);
};

QString Replaced(const QString& phonemes, const QString& from, const QString& to) {
    const qsizetype at = phonemes.indexOf(from);
    return at < 0 ? QString() : QString(phonemes).replace(at, from.size(), to);
}

bool PointsAt(const ReadAlongJudge::Verdict& verdict, const QString& written, const QString& letters) {
    return verdict.weakCount > 0 && verdict.weakFirst == written.toLower().indexOf(letters);
}

const Mispronounced Changes[] = {
    {"th_to_s",
     [](const QString& p) { return p.contains('T') ? Replaced(p, "T", "s") : Replaced(p, "D", "z"); },
     [](const QString& w, const ReadAlongJudge::Verdict& v) { return PointsAt(v, w, "th"); }},
    {"v_to_w", [](const QString& p) { return Replaced(p, "v", "w"); },
     [](const QString& w, const ReadAlongJudge::Verdict& v) { return PointsAt(v, w, "v"); }},
    {"l_to_r", [](const QString& p) { return p.contains("l") ? Replaced(p, "l", "r") : QString(); },
     [](const QString& w, const ReadAlongJudge::Verdict& v) { return PointsAt(v, w, "l"); }},
    {"final_consonant_dropped",
     [](const QString& p) {
         static const QString consonants = QStringLiteral("pbtdkgfvTDszSZmnN");
         return !p.isEmpty() && consonants.contains(p.back()) && !p.endsWith("tS") && !p.endsWith("dZ")
                    ? p.chopped(1)
                    : QString();
     },
     [](const QString&, const ReadAlongJudge::Verdict& v) { return v.weakCount > 0 && v.weakAtEnd; }},
};

QString EspeakPhonemes(const QString& word) {
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-q"),
                                              QStringLiteral("-x"), word});
    espeak.waitForFinished(30000);
    return QString::fromUtf8(espeak.readAllStandardOutput()).trimmed();
}

// For each kind of mistake, words of the content that have the sound: said wrong, the pointed
// sound must be the changed one; said right, no sound may be pointed out. Even-numbered words were
// used to set the threshold, odd-numbered ones never.
void BM_WhichSound(benchmark::State& state) {
    constexpr int WordsPerKind = 40;
    const int asked = qEnvironmentVariableIntValue("PELLIMOR_BENCH_SOUNDS");
    const int perKind = asked > 0 ? asked : WordsPerKind;
    const QVector<SpokenWords::InUnit> items = SpokenWords().UnitWords(2000);
    TimedJudge judge;
    for (auto _ : state) {
        Tally pointed[2], quiet[2];
        for (const Mispronounced& change : Changes) {
            Tally kind[2];
            for (int i = 0; i < items.size() && kind[0].total + kind[1].total < 2 * perKind; ++i) {
                const auto& item = items.at(i);
                if (item.word.contains(' ') || !item.word.contains(QRegularExpression("^[a-z]+$")))
                    continue;
                const QString phonemes = EspeakPhonemes(item.word);
                const QString wrong = change.change(phonemes);
                if (wrong.isEmpty())
                    continue;
                const int set = kind[0].total <= kind[1].total ? 0 : 1;
                QStringList others = item.unit;
                others.removeAll(item.word);
                const auto verdictOf = [&](const QString& said) {
                    return ReadAlongJudge::Shared().Judge(SpeechConditions::SaidAsPhonemes(said), item.word, others);
                };
                const bool hit = change.pointed(item.word, verdictOf(wrong));
                kind[set].Add(hit);
                pointed[set].Add(hit);
                quiet[set].Add(verdictOf(phonemes).weakCount == 0);
            }
            RatioReporter::Figure("share", std::string("sound_pointed_") + change.name + "_tuned", kind[0].Share());
            RatioReporter::Figure("share", std::string("sound_pointed_") + change.name + "_held_out", kind[1].Share());
        }
        for (int set = 0; set < 2; ++set) {
            const std::string name = set == 0 ? "tuned" : "held_out";
            RatioReporter::Figure("share", "changed_sound_pointed_" + name, pointed[set].Share());
            RatioReporter::Figure("share", "right_word_no_sound_pointed_" + name, quiet[set].Share());
            RatioReporter::Figure("count", "mispronounced_words_" + name, pointed[set].total);
        }
    }
}
BENCHMARK(BM_WhichSound)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
