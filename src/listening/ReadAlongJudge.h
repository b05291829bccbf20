#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

#include "listening/SpeechActivity.h"
#include "listening/WordRecogniser.h"

// Decides whether a child said the word: the word must beat the unit's other words and a free
// loop of phones (mumbling, noise), and there must be speech at all. A verdict depends only on
// the recording, the word and its rivals, never on what was judged before.
class ReadAlongJudge {
public:
    enum class Outcome { Accepted, Rejected, NotHeard };
    struct Verdict {
        Outcome outcome = Outcome::NotHeard;
        int stars = 0; // 1 to 3 when accepted
        // Per frame of speech, how far the target's fit fell below the free phone loop's; only
        // when the target won the search (the stars and the acceptance are set from it).
        double gap = -1;
        // Most of the speech hit full scale: the child is too close to the microphone.
        bool tooLoud = false;
        // Not one sample above zero: no sound reached the program at all.
        bool deadSilent = false;
        // The sound said as one of the common slips (a word with one wins at most two stars):
        // its letters in the written word (none when no sound stood out) and its phone.
        int weakFirst = 0;
        int weakCount = 0;
        QString weakPhone;
        bool weakAtEnd = false; // the word's last sound
        QString WeakLetters(const QString& written) const { return written.mid(weakFirst, weakCount); }
    };

    ReadAlongJudge();
    ~ReadAlongJudge();

    // The recognisers (one per frequency warp) load once per run, on first use (a few seconds).
    static ReadAlongJudge& Shared();
    // False when the speech model is not installed; Problem() then says what is missing.
    bool IsReady();
    QString Problem();
    // Whether the recogniser can be told how the word sounds; a word it cannot spell is never
    // accepted.
    bool CanSpell(const QString& word);

    // recording: 16 kHz mono, the speech and the quiet around it; target and others as written in
    // the word bank ("get up").
    Verdict Judge(const QVector<qint16>& recording, const QString& target, const QStringList& others);

private:
    // One way of hearing a recording (warp, slowing, silence around the word or none) and the word
    // it chose.
    struct Hearing {
        WordRecogniser* recogniser = nullptr;
        WordRecogniser::Result chosen;
        int firstFrame = 0, lastFrame = -1; // the chosen word's frames in the recording as it came
        bool bare = false;                  // no silence around the word
        double gap = 0;
        double slowing = 1;      // how much slower the recording was played
        double rank = 0;         // which hearing explains the recording best: the lowest
        int loopSounds = 0;      // the phones the free loop heard
        // Searched with no silence around it, the word was stretched over other speech.
        bool Stretched() const;
        bool Covers(const SpeechActivity::Heard& heard) const;
        bool StartsEarly(const SpeechActivity::Heard& heard) const;
    };
    static Hearing Hear(WordRecogniser& recogniser, const QVector<qint16>& samples, int speechFrames,
                        const QStringList& words, double slowing, bool bare);
    // The search among the words in the way of hearing (warp, slowing) that explains the
    // recording best.
    Hearing BestHearing(const QVector<qint16>& samples, int speechFrames, const QStringList& words, bool bare);
    static bool LongerWordWins(const Hearing& heardAs, const QVector<qint16>& hissed, const SpeechActivity::Heard& judged,
                               const QStringList& words);
    // Marks in the verdict the sound a common slip replaced, if one did.
    void FindWeakSound(WordRecogniser& recogniser, const QVector<qint16>& samples, const QString& target,
                       const QString& phones, Verdict& verdict);
    void Load();
    std::vector<std::unique_ptr<WordRecogniser>> recognisers;
};
