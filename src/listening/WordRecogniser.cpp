/*
 * Wraps a pocketsphinx decoder that chooses among spelt words, scores a free phone loop and aligns
 * a spelling sound by sound. The constructor checks the model files, writes a silence-only filler
 * dictionary and sets up the phone search; a failure leaves decoder null and a message in problem,
 * and every entry point then returns an empty result. Word spellings become dictionary entries
 * named after their phones, the entries become a grammar for one of four named searches, and a
 * grammar is rebuilt only when its text differs from the one last set under that name. Decode runs
 * a whole recording, and Segments reads back the last decode's segmentation for scores and frames.
 */
#include "listening/WordRecogniser.h"

#include "listening/PhoneSpelling.h"
#include "listening/Transcriber.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>

#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>

namespace {

// Each name keeps its own grammar in grammars, so alternating between them does not rebuild either
// one.
const char* const WordSearch = "words";
const char* const BareWordSearch = "bare words";
const char* const PhoneSearch = "phones";
const char* const SoundSearch = "sounds";
// A word said wrong still has to be fitted sound by sound: the search keeps every path.
constexpr double WideBeam = 1e-80;

QString ModelPath(const char* name) {
    return QStringLiteral(PELLIMOR_SPEECH_MODEL "/") + QLatin1String(name);
}

// The recogniser's own name of a spelling: one dictionary entry per distinct spelling.
QString EntryName(const QString& phones) {
    // For example, "TH R IY" becomes w_th_r_iy, so two words with the same spelling share one
    // entry.
    return QStringLiteral("w_") + QString(phones).replace(QLatin1Char(' '), QLatin1Char('_')).toLower();
}

// The model's fillers include noise and "any speech"; a word must not hide a mumble in them, so
// the recogniser knows silence only.
QString SilenceOnlyFillers(const QTemporaryDir& folder) {
    // The file lives in fillerFolder, which lasts as long as the recogniser; an empty path comes
    // back when it cannot be written.
    const QString path = folder.filePath(QStringLiteral("fillers.dict"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("<s> SIL\n</s> SIL\n<sil> SIL\n") <= 0)
        return QString();
    return path;
}

// One of the words, or the words in turn, built as the search's graph itself: the library's
// grammar parser keeps what it reads, and most verdicts read new grammars (tens of KB a verdict).
fsg_model_t* Grammar(ps_decoder_t* decoder, const char* name, const QStringList& words, bool inTurn) {
    // In turn, three words make states 0 to 3, with word i on the arc from i to i+1; otherwise
    // every word is an arc from state 0 to state 1.
    const auto states = static_cast<int>(inTurn ? words.size() + 1 : 2);
    fsg_model_t* fsg = fsg_model_init(name, ps_get_logmath(decoder),
                                      static_cast<float32>(cmd_ln_float32_r(ps_get_config(decoder), "-lw")), states);
    fsg->start_state = 0;
    fsg->final_state = states - 1;
    for (int i = 0; i < words.size(); ++i) {
        const int word = fsg_model_word_add(fsg, words.at(i).toUtf8().constData());
        fsg_model_trans_add(fsg, inTurn ? i : 0, inTurn ? i + 1 : 1, 0, word);
    }
    return fsg;
}

QString Looked(ps_decoder_t* decoder, const QString& token) {
    // ps_lookup_word gives a newly allocated string or null; the result is empty when the decoder
    // does not know the token.
    char* phones = ps_lookup_word(decoder, token.toUtf8().constData());
    const QString found = phones ? QString::fromUtf8(phones) : QString();
    ckd_free(phones);
    return found;
}

} // namespace

WordRecogniser::WordRecogniser(double warp) {
    for (const char* part : {"en-us", "cmudict-en-us.dict", "en-us-phone.lm.bin"}) {
        // Every model part is checked before anything is built, so a missing one is reported by
        // name and leaves the decoder null.
        if (!QFile::exists(ModelPath(part))) {
            problem = QStringLiteral("找不到语音识别模型：%1（请安装 pocketsphinx-en-us）").arg(ModelPath(part));
            return;
        }
    }
    const QByteArray hmm = ModelPath("en-us").toUtf8();
    const QByteArray dict = ModelPath("cmudict-en-us.dict").toUtf8();
    const QByteArray fillers = SilenceOnlyFillers(fillerFolder).toUtf8();
    // Every 10 ms of audio stays a frame (no silence dropped), so frames compare with the audio's.
    // A warp above 1 hears higher formants, a child's, as an adult's.
    const QByteArray warping = QByteArray::number(warp, 'f', 3);
    // Context-independent phones serve the phone-loop search, and the decoder's own log output is
    // discarded.
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict", dict.constData(),
                                   "-fdict", fillers.constData(), "-logfn", "/dev/null", "-allphone_ci", "yes",
                                   "-remove_silence", "no", "-warp_type", "inverse_linear", "-warp_params",
                                   warping.constData(), nullptr);
    decoder = config ? ps_init(config) : nullptr;
    // ps_init keeps its own reference to the configuration, so the local one is released either
    // way.
    if (config)
        cmd_ln_free_r(config);
    // The phone search is set up once here; if it cannot be, the whole decoder is dropped.
    if (!decoder ||
        ps_set_allphone(decoder, PhoneSearch, nullptr) != 0) {
        problem = QStringLiteral("语音识别无法启动");
        if (decoder)
            ps_free(decoder);
        decoder = nullptr;
    }
}

WordRecogniser::~WordRecogniser() {
    if (decoder)
        ps_free(decoder);
}

QString WordRecogniser::DictionaryPhones(const QStringList& tokens) {
    QStringList phones;
    for (const QString& token : tokens) {
        QString found = Looked(decoder, token);
        // A token missing from both the dictionary and espeak-ng empties the whole result, so a
        // phrase is never spelt with a gap.
        if (found.isEmpty())
            found = PhoneSpelling::FromIpa(Transcriber::Ipa(token, Transcriber::Accent::American));
        if (found.isEmpty())
            return QString();
        phones << found;
    }
    return phones.join(QLatin1Char(' '));
}

QStringList WordRecogniser::Spellings(const QString& written) {
    if (!decoder)
        return {};
    // Results are cached by the written text, an empty list included, so each text is spelt once.
    const auto known = spelt.constFind(written);
    if (known != spelt.constEnd())
        return *known;
    static const QRegularExpression notInWords(QStringLiteral("[^a-z' ]"));
    // Lower-cased, with hyphens turned into spaces and everything but letters, apostrophes and
    // spaces removed: "T-shirt!" becomes "t shirt".
    const QString words = written.toLower().replace(QLatin1Char('-'), QLatin1Char(' ')).remove(notInWords);
    QStringList spellings{DictionaryPhones(words.split(QLatin1Char(' '), Qt::SkipEmptyParts))};
    for (const auto accent : {Transcriber::Accent::British, Transcriber::Accent::American})
        spellings << PhoneSpelling::FromIpa(Transcriber::Ipa(words, accent));
    // The order stays dictionary, British, American; empty spellings go, and a duplicate keeps its
    // first place.
    spellings.removeAll(QString());
    spellings.removeDuplicates();
    return spelt[written] = spellings;
}

QString WordRecogniser::SearchFor(const char* name, const QStringList& words, bool inTurn, double beam) {
    // The separator keeps an in-turn grammar and a one-of grammar over the same words apart as
    // cache keys.
    const QString grammar = words.join(inTurn ? QStringLiteral(" ") : QStringLiteral(" | "));
    QString& current = grammars[QLatin1String(name)];
    if (grammar == current)
        return QString::fromLatin1(name);
    cmd_ln_t* config = ps_get_config(decoder);
    const char* const beams[] = {"-beam", "-pbeam", "-wbeam"};
    double kept[3];
    // The beams are saved, overridden only while this search is built and restored afterwards, so
    // searches built later keep the usual pruning.
    for (int i = 0; i < 3; ++i) {
        kept[i] = cmd_ln_float64_r(config, beams[i]);
        if (beam > 0)
            cmd_ln_set_float64_r(config, beams[i], beam);
    }
    const bool bare = QLatin1String(name) == QLatin1String(BareWordSearch);
    // With fillers off while it is built, the bare search has no silence paths around the word.
    if (bare)
        cmd_ln_set_boolean_r(config, "-fsgusefiller", false);
    fsg_model_t* fsg = Grammar(decoder, name, words, inTurn);
    // The cached grammar changes only when the decoder accepts the new search; on failure the name
    // is not returned.
    if (ps_set_fsg(decoder, name, fsg) == 0)
        current = grammar;
    fsg_model_free(fsg);
    if (bare)
        cmd_ln_set_boolean_r(config, "-fsgusefiller", true);
    for (int i = 0; i < 3; ++i)
        cmd_ln_set_float64_r(config, beams[i], kept[i]);
    return grammar == current ? QString::fromLatin1(name) : QString();
}

QString WordRecogniser::EntryFor(const QString& phones) {
    const QString entry = EntryName(phones);
    // Each spelling is added once; the grammar that SearchFor builds next picks the new entry up.
    if (Looked(decoder, entry).isEmpty())
        ps_add_word(decoder, entry.toUtf8().constData(), phones.toUtf8().constData(), FALSE);
    return entry;
}

// The whole recording at once: the model takes its cepstral mean over this recording alone, and a
// new stream forgets the noise estimate, so nothing heard before changes a verdict.
bool WordRecogniser::Decode(const char* search, const QVector<qint16>& samples) {
    // The steps run in order and the chain stops at the first failure; TRUE marks the samples as
    // the full utterance.
    return ps_set_search(decoder, search) == 0 && ps_start_stream(decoder) == 0 && ps_start_utt(decoder) == 0 &&
           ps_process_raw(decoder, samples.constData(), static_cast<size_t>(samples.size()), FALSE, TRUE) >= 0 &&
           ps_end_utt(decoder) == 0;
}

WordRecogniser::Result WordRecogniser::Choose(const QVector<qint16>& samples, const QStringList& words, bool bare) {
    QVector<QStringList> choices;
    // All spellings of one written word form one choice.
    for (const QString& word : words)
        choices << Spellings(word);
    return ChooseSpelt(samples, choices, bare);
}

WordRecogniser::Result WordRecogniser::ChooseSpelt(const QVector<qint16>& samples, const QVector<QStringList>& choices,
                                                   bool bare) {
    Result result;
    if (!decoder || samples.isEmpty())
        return result;
    QHash<QString, int> choiceOf;
    QHash<QString, QString> phonesOf;
    QStringList entries;
    for (int i = 0; i < choices.size(); ++i) {
        for (const QString& phones : choices.at(i)) {
            const QString entry = EntryFor(phones);
            // An entry belongs to the first choice that spells it that way, so of words that sound
            // alike the first wins.
            if (!choiceOf.contains(entry))
                choiceOf.insert(entry, i);
            phonesOf.insert(entry, phones);
            if (!entries.contains(entry))
                entries << entry;
        }
    }
    const char* const name = bare ? BareWordSearch : WordSearch;
    // A choice set with no spelling builds no search and leaves the result at choice -1.
    const QString search = entries.isEmpty() ? QString() : SearchFor(name, entries, false);
    if (search.isEmpty() || !Decode(name, samples))
        return result;
    const char* hyp = ps_get_hyp(decoder, &result.path);
    const QString heard = hyp ? QString::fromUtf8(hyp).trimmed() : QString();
    // The hypothesis is an entry name; anything else, an empty hypothesis included, maps to -1 and
    // no phones.
    result.choice = choiceOf.value(heard, -1);
    result.phones = phonesOf.value(heard);
    result.score = AcousticScore(heard, result.firstFrame, result.lastFrame);
    return result;
}

QVector<WordRecogniser::Segment> WordRecogniser::Segments() {
    QVector<Segment> segments;
    // Reads the segmentation of the most recent Decode; the language and backoff scores are read
    // and dropped.
    for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
        Segment segment;
        int language = 0, backoff = 0;
        ps_seg_prob(seg, &segment.acoustic, &language, &backoff);
        ps_seg_frames(seg, &segment.first, &segment.last);
        segment.word = QString::fromUtf8(ps_seg_word(seg));
        segments << segment;
    }
    return segments;
}

// The grammar's and the phone loop's weights differ; only the sounds' own fit compares.
int WordRecogniser::AcousticScore(const QString& word, int& firstFrame, int& lastFrame) {
    // Silence segments count too, so the score covers the whole recording: segments scoring -1200,
    // -5400 and -800 give -7400. The frames are those of the last segment named word, or the
    // caller's values when there is none.
    int score = 0;
    for (const Segment& segment : Segments()) {
        score += segment.acoustic;
        if (segment.word == word) {
            firstFrame = segment.first;
            lastFrame = segment.last;
        }
    }
    return score;
}

WordRecogniser::Loop WordRecogniser::PhoneLoop(const QVector<qint16>& samples) {
    Loop loop;
    if (!decoder || samples.isEmpty() || !Decode(PhoneSearch, samples))
        return loop;
    for (const Segment& segment : Segments()) {
        loop.score += segment.acoustic;
        // Silence adds to the score but not to the count of sounds.
        loop.sounds += segment.word != QLatin1String("SIL") ? 1 : 0;
    }
    return loop;
}

QVector<WordRecogniser::Sound> WordRecogniser::AlignSounds(const QVector<qint16>& samples, const QString& phones) {
    const QStringList sounds = phones.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!decoder || samples.isEmpty() || sounds.isEmpty())
        return {};
    // Each sound a word of its own, so that the search tells where each begins and ends.
    QStringList entries;
    // Each phone becomes a word sound_<phone> spelt by that phone alone; a phone that repeats
    // reuses one entry.
    for (const QString& sound : sounds) {
        const QString entry = QStringLiteral("sound_") + sound.toLower();
        if (Looked(decoder, entry).isEmpty())
            ps_add_word(decoder, entry.toUtf8().constData(), sound.toUtf8().constData(), FALSE);
        entries << entry;
    }
    const QString search = SearchFor(SoundSearch, entries, true, WideBeam);
    if (search.isEmpty() || !Decode(SoundSearch, samples))
        return {};
    QVector<Sound> aligned;
    for (const Segment& segment : Segments()) {
        // Filler and silence segments are skipped, and the n-th sound segment is labelled with the
        // n-th phone of the spelling.
        if (segment.word.startsWith(QLatin1String("sound_")))
            aligned << Sound{sounds.value(aligned.size()), segment.first, segment.last};
    }
    // A partial alignment, where the search did not reach every sound, is returned as none.
    return aligned.size() == sounds.size() ? aligned : QVector<Sound>();
}
