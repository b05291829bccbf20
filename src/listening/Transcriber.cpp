/*
 * Turns English text into espeak-ng's IPA and moves each stress mark from before its vowel to the
 * start of that syllable's onset. Ipa locks, sets the voice, converts the text piece by piece and
 * passes the joined result to StressBeforeSyllable, which works word by word.
 */
#include "listening/Transcriber.h"

#include <espeak-ng/speak_lib.h>

#include <QSet>
#include <QStringList>

#include <mutex>

namespace {

const QString Vowels = QStringLiteral("aeiouyæɑɒɔəɛɜɪʊʌɐɚᵻɝøœɘɵɤɯʏ");
const QString StressMarks = QStringLiteral("ˈˌ");

bool Started() {
    // Runs once, on the first call; retrieval mode sets up no audio device, and a positive return
    // means espeak-ng started.
    static const bool started =
        espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    return started;
}

bool IsVowel(QChar c) {
    return Vowels.contains(c);
}

// Consonant runs that can begin an English syllable, as espeak-ng spells them.
bool IsOnset(const QString& run) {
    static const QSet<QString> clusters = [] {
        QSet<QString> set;
        const QStringList firsts{"p", "b", "t", "d", "k", "ɡ", "f", "θ", "ʃ", "v"};
        const QStringList seconds{"ɹ", "l", "w", "j"};
        for (const QString& a : firsts)
            for (const QString& b : seconds)
                set << a + b;
        for (const char* s : {"sp", "st", "sk", "sm", "sn", "sl", "sw", "sf", "spɹ", "stɹ", "skɹ", "spl", "skw",
                              "spj", "stj", "skj", "tʃ", "dʒ", "mj", "nj", "hj", "lj", "ɡ", "sj", "zj"})
            set << QString::fromUtf8(s);
        return set;
    }();
    // One consonant or none always counts as an onset, which is what lets the narrowing loop in
    // OnsetStart stop.
    return run.size() <= 1 || clusters.contains(run);
}

// The onset of the syllable whose vowel starts at `vowel`: the consonants after the previous
// vowel (or the word's start), as many as can begin a syllable.
qsizetype OnsetStart(const QString& word, qsizetype vowel) {
    qsizetype start = vowel;
    // Walks back over consonants and stops at a vowel, the length mark ː or another stress mark,
    // which close the previous syllable.
    while (start > 0 && !IsVowel(word.at(start - 1)) && word.at(start - 1) != QChar(0x02D0) &&
           !StressMarks.contains(word.at(start - 1)))
        --start;
    if (start == 0)
        return 0;
    // Drops consonants from the front until the rest can begin a syllable: in kəmpjuːtə with the
    // vowel at 5 the run is mpj, then pj, an onset, so the mark goes in at 3.
    while (!IsOnset(word.mid(start, vowel - start)))
        ++start;
    return start;
}

QString MoveStressInWord(const QString& word) {
    QString out = word;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (!StressMarks.contains(out.at(i)) || i + 1 >= out.size() || !IsVowel(out.at(i + 1)))
            continue;
        const QChar mark = out.at(i);
        out.remove(i, 1);
        const qsizetype to = OnsetStart(out, i);
        out.insert(to, mark);
    }
    return out;
}

} // namespace

bool Transcriber::Available() {
    return Started();
}

QString Transcriber::Ipa(const QString& text, Accent accent) {
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    espeak_VOICE voice{};
    voice.languages = accent == Accent::British ? "en-gb" : "en-us";
    if (!Started() || espeak_SetVoiceByProperties(&voice) != EE_OK)
        return QString();
    const QByteArray utf8 = text.toUtf8();
    const void* at = utf8.constData();
    QStringList words;
    // Each call consumes text up to a clause boundary and advances at, setting it to null once the
    // text is used up.
    while (at) {
        const char* phonemes = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (phonemes && *phonemes)
            words << QString::fromUtf8(phonemes).trimmed();
    }
    return StressBeforeSyllable(words.join(QLatin1Char(' ')));
}

QString Transcriber::StressBeforeSyllable(const QString& ipa) {
    QStringList words = ipa.split(QLatin1Char(' '));
    for (QString& word : words)
        word = MoveStressInWord(word);
    return words.join(QLatin1Char(' '));
}
