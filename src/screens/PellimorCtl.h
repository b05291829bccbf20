#pragma once

#include <QCursor>
#include <QPixmap>
#include <QWidget>

#include <vector>

class CWord;
class NewWordPicCtl;
class ReadAlongCtl;
class QLabel;
class cTransPictureBox;

// The study word panel: the current word large (spelling, phonetics, picture card) and a strip
// of up to nine small cards of its neighbours, with tips at both ends of the unit.
class PellimorCtl : public QWidget {
    Q_OBJECT

public:
    static constexpr int StripSize = 9;
    static constexpr int StripTop = 351;
    static constexpr int StripPitch = 83;

    explicit PellimorCtl(QWidget* parent = nullptr);

    CWord* myWord = nullptr;

    void ChangeWord(qint16 iWordIndex, bool bPrev);
    // ChangeWord without reading the word aloud (跟读练习 plays it itself).
    void ChangeWordSilently(qint16 iWordIndex);
    void SetNextWord();
    void SetPrevWord();
    void LoadWordArr(qint16 iWordIndex, bool bPrevGroup);
    void UpdateWord(bool bMute);
    void UpdateDisp();
    void ClearArrWordPics();

    // The positions of the words on the small cards, left to right.
    std::vector<qint16> StripPositions() const;
    NewWordPicCtl* SmallCard(int slot) const { return ArrWords.at(slot); }
    int SmallCardCount() const { return static_cast<int>(ArrWords.size()); }
    NewWordPicCtl* LargeCard() const { return WordPicCtl1; }
    QLabel* Spelling() const { return lblEnglish; }
    QLabel* Phonetics() const { return lblSound; }
    QLabel* PositionLabel() const { return lblWordIndex; }
    QLabel* CountLabel() const { return lblWordNum; }
    // The 跟读 button beside the word, and the word's best read-along stars.
    ReadAlongCtl* ReadAlong() const { return readAlong; }
    QLabel* StarsLabel() const { return lblStars; }
    // Shows the current word's best stars again.
    void ShowStars();
    cTransPictureBox* FirstTip() const { return picFirstWordTIP; }
    cTransPictureBox* LastTip() const { return picLastWordTIP; }
    cTransPictureBox* Frame() const { return picBorder; }
    int FramePosition() const { return borderPosition; }
    bool IsBusy() const { return busy; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Zone { None, Prev, Next };
    Zone ZoneAt(const QPoint& at) const;
    void ShowWordText();
    // Puts a transcription in the phonetics label; the font window may open only when shown.
    void ShowPhonetics(const QString& sound, bool shown);
    void PlaceFrame();
    void LowerSmallCards(NewWordPicCtl* except);
    void HoverSmallCard(NewWordPicCtl* card);
    void ShowTip(cTransPictureBox* tip);
    void ReadOnce();

    QLabel* lblWordIndex;
    QLabel* lblWordNum;
    QLabel* lblEnglish;
    QLabel* lblSound;
    NewWordPicCtl* WordPicCtl1;
    ReadAlongCtl* readAlong;
    QLabel* lblStars;
    std::vector<NewWordPicCtl*> ArrWords;
    std::vector<qint16> cardPositions;
    cTransPictureBox* picBorder;
    int borderPosition = -1;
    cTransPictureBox* picFirstWordTIP;
    cTransPictureBox* picLastWordTIP;
    QCursor prevCursor;
    QCursor nextCursor;
    QCursor speakerCursor;
    QPixmap background;
    bool busy = false;
    bool silent = false;
    bool fontWindowOffered = false;
};
