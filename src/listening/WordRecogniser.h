#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

struct ps_decoder_s;

// pocketsphinx with its US English model, choosing among a few words or phrases. Words its
// dictionary lacks are spelt from espeak-ng's transcription.
class WordRecogniser {
public:
    struct Result {
        int choice = -1;     // index into the words, -1 when nothing was recognised
        int score = 0;       // the sounds' fit over the whole recording, a log score (larger is likelier)
        int path = 0;        // the search's own score, with its weights: compares within one search
        int firstFrame = 0;  // the chosen word's frames, 100 a second
        int lastFrame = -1;
        QString phones;      // the chosen word's spelling, "TH R IY"
    };


    // warp: the frequency warping of the front end, 1 for none.
    explicit WordRecogniser(double warp = 1.0);
    ~WordRecogniser();
    WordRecogniser(const WordRecogniser&) = delete;
    WordRecogniser& operator=(const WordRecogniser&) = delete;

    bool IsReady() const { return decoder != nullptr; }
    QString Problem() const { return problem; }

    // The best of the words for 16 kHz mono speech; a word that cannot be spelt is never chosen,
    // and of words that sound alike the first is. Silence may come before and after the word, or
    // with bare, none: the word is all of the recording.
    Result Choose(const QVector<qint16>& samples, const QStringList& words, bool bare = false);
    // The fit of the likeliest free sequence of phones, comparable with a word's score.
    struct Loop {
        int score = 0;  // as Result's
        int sounds = 0; // the phones heard, silence aside
    };
    Loop PhoneLoop(const QVector<qint16>& samples);
    // The same for choices given as their spellings in phones ("TH R IY"), each with one or more.
    Result ChooseSpelt(const QVector<qint16>& samples, const QVector<QStringList>& choices, bool bare = false);
    // Where each sound of a spelling ("TH R IY") lies in the recording when the spelling is fitted
    // to it; none when it cannot be.
    struct Sound {
        QString phone;
        int firstFrame = 0;
        int lastFrame = -1;
    };
    QVector<Sound> AlignSounds(const QVector<qint16>& samples, const QString& phones);
    // The ways a word or phrase may sound, in phones: the dictionary's, then espeak-ng's British
    // and American ones; none when it cannot be spelt.
    QStringList Spellings(const QString& written);

private:
    // Each word's dictionary pronunciation, espeak-ng's American one where the dictionary has none.
    QString DictionaryPhones(const QStringList& tokens);
    int AcousticScore(const QString& word, int& firstFrame, int& lastFrame);
    bool Decode(const char* search, const QVector<qint16>& samples);
    // The grammar search for one of the words, or for the words in turn; beam, when above 0, in
    // place of the usual pruning.
    QString SearchFor(const char* name, const QStringList& words, bool inTurn, double beam = 0);
    QString EntryFor(const QString& phones);
    struct Segment {
        QString word;
        int first = 0, last = -1, acoustic = 0;
    };
    QVector<Segment> Segments();
    QTemporaryDir fillerFolder;
    ps_decoder_s* decoder = nullptr;
    QString problem;
    QHash<QString, QString> grammars; // each search's grammar as last set
    QHash<QString, QStringList> spelt;
};
