/*
 * A maximized frameless modal window holds the mode bar and six game boards. It shows only the
 * board of the current mode and keeps ModuleDB2::CurrTestMode in step with it, setting it to -1
 * when no game runs. A pick on the bar, the first paint and a board's GameOver all lead to
 * RunTestMode, which stops every board before starting one. When a game ends, the result dialog's
 * choice decides between replaying the mode, GameHost's next level and closing. While the window
 * lives, ModuleDB2::GameBarRefresher points at its mode bar.
 */
#include "games/FormGames.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "games/FormGameTip.h"
#include "games/GameHost.h"
#include "games/GameModeCtl.h"
#include "games/UC_FFK.h"
#include "games/UC_JJK.h"
#include "games/UC_MOXIE.h"
#include "games/UC_PPK2.h"
#include "games/UC_RRK.h"
#include "games/UC_XXK.h"
#include "games/WordGame.h"
#include "model/GameModes.h"
#include "model/ModuleDB2.h"
#include "widgets/CenterOnScreen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr int BarTop = 16;
constexpr int BoardTop = 115;

} // namespace

FormGames::FormGames(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool), modeBar(new GameModeCtl(this)), ucRRK(new UC_RRK(this)),
      ucXXK(new UC_XXK(this)), ucPPK2(new UC_PPK2(this)), ucFFK(new UC_FFK(this)), ucJJK(new UC_JJK(this)),
      ucMOXIE(new UC_MOXIE(this)), boards{ucPPK2, ucFFK, ucJJK, ucXXK, ucRRK, ucMOXIE} {
    setModal(true);
    setWindowState(Qt::WindowMaximized);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("FormGames { background: %1; }").arg(Palette::Lavender()));
    for (GameBoard* board : boards) {
        board->hide();
        connect(board, &GameBoard::GameOver, this, &FormGames::HandleGameOver);
    }
    connect(modeBar, &GameModeCtl::SelectTestMode, this, &FormGames::OnSelectTestMode);
    connect(modeBar, &GameModeCtl::EndGame, this, [this] {
        StopAllGames();
        close();
    });
    // Cleared in the destructor, so nothing calls the bar after the window is gone.
    ModuleDB2::GameBarRefresher = [this] { modeBar->UpdateMyShow(); };
    installEventFilter(this);
}

FormGames::~FormGames() {
    ModuleDB2::GameBarRefresher = nullptr;
}

bool FormGames::eventFilter(QObject* watched, QEvent* event) {
    // Keys the window's widgets leave reach the window once; the fill-in board has none of its own.
    if (watched == this && event->type() == QEvent::KeyPress && ucJJK->isVisible()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1)
            ucJJK->UserControlKeyPress(text.front());
    }
    return QDialog::eventFilter(watched, event);
}

GameBoard* FormGames::BoardOf(int mode) const {
    if (!GameModes::IsMode(mode))
        return nullptr;
    switch (GameModes::Of(mode).board) {
    case GameModes::Board::Recognise:
        return ucRRK;
    case GameModes::Board::Choose:
        return ucXXK;
    case GameModes::Board::Arrange:
        return ucPPK2;
    case GameModes::Board::Match:
        return ucFFK;
    case GameModes::Board::FillIn:
        return ucJJK;
    case GameModes::Board::Dictation:
        return ucMOXIE;
    }
    return nullptr;
}

void FormGames::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FillWorkArea(*this);
    // Later shows only refit the window to the work area; the mode reset, the layout and the bar
    // focus run once.
    if (opened)
        return;
    opened = true;
    ModuleDB2::CurrTestMode = -1;
    LayoutGames();
    modeBar->setFocus();
}

void FormGames::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (firstGameQueued)
        return;
    firstGameQueued = true;
    // Started once this paint is on the screen, so that a message of the first word (a missing
    // recording) stands over the games, not over the window behind them.
    QTimer::singleShot(0, this, [this] { modeBar->SetTestMode(0); });
}

void FormGames::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutGames();
}

void FormGames::LayoutGames() {
    modeBar->move((width() - modeBar->width()) / 2, BarTop);
    for (GameBoard* board : boards)
        board->move((width() - board->width()) / 2, BoardTop);
}

void FormGames::closeEvent(QCloseEvent* event) {
    StopAllGames();
    ModuleDB2::CurrTestMode = -1;
    QDialog::closeEvent(event);
}

// Esc does not close the window: it closes only through its exit button, which may charge a coin.
void FormGames::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void FormGames::StopAllGames() {
    for (GameBoard* board : boards) {
        board->hide();
        board->EndGame();
    }
    // A hidden dictation field must not keep the keyboard for the next game.
    setFocus();
}

void FormGames::OnSelectTestMode(qint16 index) {
    // The bar stays disabled while a game starts, so a second pick cannot begin another game
    // midway.
    modeBar->setEnabled(false);
    RunTestMode(index);
    modeBar->setEnabled(true);
}

void FormGames::RunTestMode(int mode) {
    StopAllGames();
    modeBar->setEnabled(false);
    ModuleDB2::CurrTestMode = static_cast<qint16>(mode);
    if (GameBoard* board = BoardOf(mode)) {
        board->show();
        // Painted before its first word, which may raise a message.
        repaint();
        // Set before StartGame, so the first word is drawn for this mode.
        if (board == ucRRK)
            ucRRK->SetTestMode(static_cast<qint16>(mode));
        board->StartGame();
    }
    modeBar->setEnabled(true);
}

qint16 FormGames::ShowResult() {
    FormGameTip tip(this);
    const GameBoard* board = BoardOf(ModuleDB2::CurrTestMode);
    // Skipped words come from the board of the mode that just ended; with no board, none are
    // counted.
    tip.ShowResult(board ? board->Rules().Skipped() : 0);
    ModuleAPI::ThePlatform().ExecModal(tip);
    return tip.userSelect;
}

void FormGames::HandleGameOver(bool retAns) {
    StopAllGames();
    modeBar->setEnabled(false);
    const qint16 choice = ShowResult();
    const int mode = ModuleDB2::CurrTestMode;
    // Defaults to closing; for example, a Return pick, or Next without a current unit, closes the
    // window.
    int next = GameHost::CloseWindow;
    if (choice == FormGameTip::Redo)
        next = mode;
    else if (choice == FormGameTip::Next && ModuleDB2::CurrUnit)
        next = GameHost::NextLevel(mode, *ModuleDB2::CurrUnit, retAns);
    // GameHost answers CloseWindow when there is no further level, so a Next pick that gets it
    // shows the congratulation before the window closes.
    if (choice == FormGameTip::Next && next == GameHost::CloseWindow)
        ModuleAPI::MsgBox(QStringLiteral("恭喜你闯关成功！"), Platform::Buttons::Ok, Platform::Icon::Information,
                          QStringLiteral("闯关成功"));
    if (next == GameHost::CloseWindow) {
        close();
        return;
    }
    RunTestMode(next);
    // RunTestMode has set CurrTestMode to the new mode, so the bar shows the mode that is actually
    // running.
    modeBar->ShowTestMode(ModuleDB2::CurrTestMode);
    modeBar->show();
    modeBar->setEnabled(true);
}
