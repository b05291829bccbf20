#pragma once

#include <QDialog>

#include <array>

class QLabel;
class cTransPictureBox;

// The sign-in window: one of the three learners is picked, or given a new nickname. It shows the
// learners that start-up has read (ProgramData::PrepareSignIn).
class FormLogin : public QDialog {
    Q_OBJECT

public:
    explicit FormLogin(QWidget* parent = nullptr);

    // The learner chosen, or -1 when the window was left by its exit picture.
    int ChosenLearner() const { return chosen; }

    QLabel* NameLabel(int i) const { return btnUserName.at(i); }
    QLabel* GoArrow() const { return btnUserGo; }
    cTransPictureBox* Frame() const { return picBorder; }
    QLabel* ExitPicture() const { return btnExit; }
    QLabel* MakerLabel() const { return lblMaker; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HighlightName(int i);
    void ClearHighlight();
    void SignIn(int i);
    void Rename(int i);

    std::array<QLabel*, 3> btnUserName{};
    QLabel* btnUserGo;
    cTransPictureBox* picBorder;
    QLabel* btnExit;
    QLabel* lblMaker;
    QLabel* lblAddress;
    int goIndex = -1;
    int chosen = -1;
};
