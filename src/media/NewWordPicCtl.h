#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class CWord;
class QLabel;

// The word picture card: a word's picture (the user's own wins over the built-in one, a default
// picture stands in for none) with its Chinese meaning, a flip effect between words, rounded
// corners, and a hover reveal of the meaning.
class NewWordPicCtl : public QWidget {
    Q_OBJECT

public:
    static constexpr int EffectSteps = 40;
    static constexpr int EffectFrameMs = 30;
    static constexpr int HideChineseMs = 2000;

    explicit NewWordPicCtl(QWidget* parent = nullptr);

    CWord* myWord = nullptr;
    bool bUnloading = false;

    bool SetPicWord(CWord* new_word, bool bEffect, bool bChinese);
    void LoadEnglish(CWord* new_word);
    void ShowChinese(bool bChinese);
    void drawimage(bool bEffect);
    void SetImage(const QPixmap& new_pic, qint16 grayLevel);
    void ReadMe(qint16 nReadtime);

    bool HasPicture() const { return bHasPic; }
    double BaseFontSize() const { return baseFontSize; }
    QLabel* ChineseLabel() const { return lblChinese; }
    const QPixmap& Face() const { return face; }
    const QPixmap& NewPicture() const { return srcImage; }

signals:
    void Click();
    void MouseMove(int button, int shift, double x, double y);
    void MouseDown(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The picture of a word: its user picture, else its built-in one; null when neither loads.
    static QPixmap LoadWordPicture(const CWord& word);
    void RunFlipEffect();
    void DrawFrame(const QPixmap& picture, const QRect& target);
    void FitLabel(double points);
    void HoverReveal(const QPoint& at);

    QPixmap srcImage;
    QPixmap baseImage;
    QPixmap srcPIC;
    QPixmap imgBackup;
    QPixmap face;
    QLabel* lblChinese;
    QTimer timHideCH;
    bool bHasPic = false;
    double baseFontSize = 18;
    QSize laidOutSize;
    qint16 effectStep = 0;
};
