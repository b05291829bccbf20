#pragma once

#include <QDialog>
#include <QTimer>

class CWord;
class NewWordPicCtl;
class QLabel;
class QPushButton;
class ReadAlongCtl;

// The new-word tip window ("提示信息"): a word's card and spelling; the word is read once, and the
// learner can go on after a second. 跟读 beside OK lets the learner say the word.
class FormTip : public QDialog {
    Q_OBJECT

public:
    static constexpr int OkDelayMs = 1000;

    explicit FormTip(QWidget* parent = nullptr);

    void SetMyWord(CWord* inWord);

    NewWordPicCtl* Card() const { return card; }
    QLabel* WordLabel() const { return lblWord; }
    QPushButton* OkButton() const { return btnOK; }
    ReadAlongCtl* ReadAlong() const { return readAlong; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadWord();

    CWord* myWord = nullptr;
    NewWordPicCtl* card;
    QLabel* lblWord;
    QPushButton* btnOK;
    ReadAlongCtl* readAlong;
    QTimer timer;
    bool loaded = false;
    bool readPending = false;
};
