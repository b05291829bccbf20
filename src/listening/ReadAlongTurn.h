#pragma once

#include "listening/ReadAlongJudge.h"

#include <QString>
#include <QStringList>

#include <functional>

class CWord;
class ClassUnit;

// One read-along turn without windows: the word is played, the child's answer recorded through
// the platform and judged against the unit's other words, and the word's best result kept in the
// learner's stars file (model/ReadAlongStars).
class ReadAlongTurn {
public:
    // The child has this long to say the word; recording stops earlier once speech has ended.
    static constexpr int ListenMs = 3000;
    // Why nothing could be judged: no microphone, a microphone that gives no sound at all
    // (muted), a room where no speech was heard, no speech model.
    enum class Trouble { None, NoMicrophone, Silence, NoSpeech, NoSpeechModel };
    struct Result {
        ReadAlongJudge::Outcome outcome = ReadAlongJudge::Outcome::NotHeard;
        int stars = 0; // 1 to 3 when accepted
        Trouble trouble = Trouble::None;
        // Most of the speech was clipped: the child is too close to the microphone.
        bool tooLoud = false;
        // The sound to work on (ReadAlongJudge::Verdict): letters weakFirst.. in the word.
        int weakFirst = 0;
        int weakCount = 0;
        QString weakPhone;
        bool weakAtEnd = false;
        bool Accepted() const { return outcome == ReadAlongJudge::Outcome::Accepted; }
        // The child can be asked again: the microphone and the model work.
        bool CanTryAgain() const {
            return trouble == Trouble::None || trouble == Trouble::Silence || trouble == Trouble::NoSpeech;
        }
    };

    // play: whether the word is played first (a second try right after the word was played again
    // only listens); listening runs just before the microphone opens.
    static Result Run(const CWord& word, const QStringList& others, bool play = true,
                      const std::function<void()>& listening = {});
    // The unit's words other than word, as written (the recogniser hears words as they are
    // written; the stars file keeps them by their keys).
    static QStringList OthersInUnit(const ClassUnit* unit, const CWord& word);
    // The word's best for the signed-in learner, 0 when none.
    static int BestOf(const CWord& word);

private:
    // Writes the stars when they beat the word's best.
    static void KeepBest(const CWord& word, int stars);
};
