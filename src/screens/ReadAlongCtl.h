#pragma once

#include "listening/ReadAlongTurn.h"

#include <QObject>
#include <QRect>

#include <functional>

class CWord;
class QLabel;
class QPushButton;
class QWidget;

// The 跟读 button and what it heard: the word is played, the child says it, and three stars, one or
// two, or "再试一次" (with the word played once more) show in the result label. When nothing can be
// heard (no microphone, only silence, no speech model) the learner is told once per run. The
// button and the label are children of the parent window, which places them.
class ReadAlongCtl : public QObject {
    Q_OBJECT

public:
    explicit ReadAlongCtl(QWidget* parent);

    // hintPlace: where the sound to work on is shown; none, when empty.
    void Place(const QRect& buttonPlace, const QRect& resultPlace, const QRect& hintPlace = QRect());

    // Where the button finds its word and the words it must not be taken for.
    std::function<const CWord*()> wordSource;
    std::function<QStringList(const CWord&)> othersSource;

    // One turn on a word with its result shown. play: the word is played first; lastTry: a turn
    // that was not heard plays the word again for the next try.
    ReadAlongTurn::Result TakeTurn(const CWord& word, const QStringList& others, bool play, bool lastTry);
    void ClearResult();
    // The result's colours on the parent's background: stars, and everything else.
    void SetColours(const QString& starsColour, const QString& otherColour);
    // The text a result shows: stars, "再试一次", or why nothing was heard.
    static QString ResultText(const ReadAlongTurn::Result& result);
    static QString StarText(int stars);
    // The word with the letters of its weakest sound marked, and a hint in Chinese for the sounds
    // Chinese-speaking children often miss (rich text); "" when no sound stood out.
    static QString SoundHintText(const QString& written, const ReadAlongTurn::Result& result);
    // What the result label says while the microphone listens.
    static QString ListeningText();
    // What the learner is told, once per run, when nothing can be heard; "" when all is well.
    static QString TroubleText(ReadAlongTurn::Trouble trouble);
    // What the learner is told, once per run, when the speech was mostly clipped.
    static QString TooLoudText();

    QPushButton* Button() const { return button; }
    QLabel* ResultLabel() const { return result; }
    QLabel* SoundHintLabel() const { return soundHint; }

signals:
    // A turn has ended; its result is shown.
    void Judged(const ReadAlongTurn::Result& result);

private:
    void OnClick();
    static void TellOnce(ReadAlongTurn::Trouble trouble);
    static void TellOnce(const QString& name, const QString& text);

    QPushButton* button;
    QLabel* result;
    QLabel* soundHint;
    QString starsColour;
    QString otherColour;
    bool busy = false;
};
