#pragma once

#include <QPixmap>
#include <QWidget>

class CWord;
class QLabel;

// The English text card: a word's spelling on a card, and a speaker that reads the word aloud.
class EnTextCtl : public QWidget {
    Q_OBJECT

public:
    static constexpr int TextAreaWidth = 256;
    static constexpr double LargestPoints = 28;
    static constexpr double SmallestPoints = 6;

    explicit EnTextCtl(QWidget* parent = nullptr);

    // Shows the word's spelling; bShow false keeps it hidden (the listening game).
    void SetMyWord(CWord* new_word, bool bShow = true);
    void ShowEnglish();

    CWord* Word() const { return myWord; }
    QLabel* EnglishLabel() const { return lblEnglish; }
    QRect SpeakerArea() const;

signals:
    // The card's background or its text was clicked; the speaker is no answer.
    void Click();
    // The pointer moved over the card's background.
    void MouseMove();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // From the largest size down in steps of 2 points until the text fits its area.
    void FitText();

    CWord* myWord = nullptr;
    QLabel* lblEnglish;
    QPixmap background;
    QPixmap speaker;
};
