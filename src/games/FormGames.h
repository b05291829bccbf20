#pragma once

#include <QDialog>

#include <array>

class GameBoard;
class GameModeCtl;
class UC_FFK;
class UC_JJK;
class UC_MOXIE;
class UC_PPK2;
class UC_RRK;
class UC_XXK;

// The games window: the mode bar and the game boards, over the current unit. It starts mode 0 when
// it opens; each game ends in the result window, which leads to the same mode, the next level or
// back to the screen that opened the window.
class FormGames : public QDialog {
    Q_OBJECT

public:
    explicit FormGames(QWidget* parent = nullptr);
    ~FormGames() override;

    GameModeCtl* ModeBar() const { return modeBar; }
    UC_RRK* RecogniseBoard() const { return ucRRK; }
    UC_XXK* ChooseBoard() const { return ucXXK; }
    UC_PPK2* ArrangeBoard() const { return ucPPK2; }
    UC_FFK* MatchBoard() const { return ucFFK; }
    UC_JJK* FillInBoard() const { return ucJJK; }
    UC_MOXIE* DictationBoard() const { return ucMOXIE; }
    // The board of a mode; null for the modes no board plays yet.
    GameBoard* BoardOf(int mode) const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Typed letters go to the fill-in board.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutGames();
    void StopAllGames();
    void RunTestMode(int mode);
    void HandleGameOver(bool retAns);
    // Shows the result window; what the learner chose there.
    qint16 ShowResult();
    void OnSelectTestMode(qint16 index);

    GameModeCtl* modeBar;
    UC_RRK* ucRRK;
    UC_XXK* ucXXK;
    UC_PPK2* ucPPK2;
    UC_FFK* ucFFK;
    UC_JJK* ucJJK;
    UC_MOXIE* ucMOXIE;
    // In the order they are stopped.
    std::array<GameBoard*, 6> boards{};
    bool opened = false;
    bool firstGameQueued = false;
};
