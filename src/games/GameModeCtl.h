#pragma once

#include <QWidget>

#include <array>

class QLabel;
class cTransPictureBox;

// The mode bar of the games window: the exit button, the learner, the unit, a button per game
// mode showing the unit's score for it, and the learner's rank, coins and points.
class GameModeCtl : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize BarSize{1000, 94};

    explicit GameModeCtl(QWidget* parent = nullptr);

    void UpdateMyShow();
    // Shows a mode's picture for the current unit's score: empty, red (1-99) or green (100).
    void SetUnitTestStatus(qint16 testMode);
    void ShowTestMode(qint16 index);
    // Makes a mode current and raises SelectTestMode; nothing when it already is.
    void SetTestMode(qint16 index);
    void ShowModeTip(qint16 index);

    cTransPictureBox* ExitButton() const { return btnExit; }
    cTransPictureBox* ModeButton(int i) const { return btnTestMode.at(i); }
    QLabel* ModeNumber(int i) const { return lblTestMode.at(i); }
    QLabel* TipLabel() const { return lblTip; }
    QLabel* SelectedLabel() const { return lblSelected; }
    QLabel* UserLabel() const { return lblUserName; }
    QLabel* UnitLabel() const { return lblUnit; }
    QLabel* LevelLabel() const { return lblLevel; }
    QLabel* CoinLabel() const { return lblCoin; }
    QLabel* ScoreLabel() const { return lblScore; }

signals:
    void SelectTestMode(qint16 index);
    // The exit button was confirmed.
    void EndGame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // A mode button or its number was clicked.
    void ChooseMode(qint16 index);
    // Asks before a game with words still pending is left; false when the learner stays.
    bool ConfirmLeaving();
    void CentreUnder(QLabel* label, const QWidget* over);
    // Neighbouring captions are wider than the buttons are apart: the hover caption moves aside
    // rather than run into the current mode's.
    void KeepTipClear();

    cTransPictureBox* btnExit;
    QLabel* lblUserName;
    QLabel* lblUnit;
    std::array<cTransPictureBox*, 7> btnTestMode{};
    std::array<QLabel*, 7> lblTestMode{};
    QLabel* lblTip;
    QLabel* lblSelected;
    QLabel* lblLevel;
    QLabel* lblCoin;
    QLabel* lblScore;
};
