/*
 * Builds and refreshes the games window's mode bar from ModuleDB2's current user, series, book,
 * unit and test mode. Each mode button's picture follows the unit's score for that mode, and
 * UpdateMyShow redraws pictures, counts and captions together. Two captions share the row under
 * the buttons: lblSelected names the current mode and lblTip the hovered one, which KeepTipClear
 * pushes aside. Changing mode or exiting first passes ConfirmLeaving, which may ask and take a
 * coin.
 */
#include "games/GameModeCtl.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "games/GameHost.h"
#include "model/CSeries.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/GameModes.h"
#include "model/ModuleDB2.h"
#include "widgets/Artwork.h"
#include "widgets/RoundedClip.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int ModeLefts[GameModes::Count] = {272, 337, 403, 468, 533, 599, 664};
constexpr int ModeTop = 32;
constexpr int ModeSize = 35;
constexpr int CaptionTop = 72;
constexpr int CaptionGap = 8;
// With the first button at 272 and a gap of 8, the name gets 272 - 8 - 80 = 184 pixels.
constexpr int NameLeft = 80;
// The learner's name ends short of the first mode button.
constexpr int NameWidth = ModeLefts[0] - CaptionGap - NameLeft;

// The score of a mode in the signed-in learner's status string of the unit; 0 when there is none.
qint16 ModeScore(ClassUnit& unit, qint16 mode) {
    // Each mode takes three characters, so mode 2 reads characters 6 to 8; a status too short for
    // the mode gives an empty piece, which toInt turns into 0.
    return static_cast<qint16>(unit.GetUnitStatus(-1).mid(3 * mode, 3).toInt());
}

} // namespace

GameModeCtl::GameModeCtl(QWidget* parent)
    : QWidget(parent), btnExit(cTransPictureBox::Button(this, QStringLiteral("game_home"), QRect(16, 31, 41, 37))),
      lblUserName(MakeTextLabel(this, QString(), Fonts::Verdana(), 10.5, Palette::White())),
      lblUnit(MakeTextLabel(this, QString(), Fonts::SimSun(), 10.5, Palette::DarkGreen())),
      lblTip(MakeTextLabel(this, QString(), Fonts::MsSansSerif(), 9.75, Palette::White())),
      lblSelected(MakeTextLabel(this, QString(), Fonts::MsSansSerif(), 9.75, Palette::Maroon())),
      lblLevel(MakeTextLabel(this, QString(), Fonts::Verdana(), 10.5, Palette::White())),
      lblCoin(MakeTextLabel(this, QString(), Fonts::Verdana(), 10.5, Palette::Lavender())),
      lblScore(MakeTextLabel(this, QString(), Fonts::Verdana(), 10.5, Palette::Pink())) {
    resize(BarSize);
    // Tracking delivers moves without a pressed button, so mouseMoveEvent can clear the tip as
    // soon as the pointer is over the bar itself.
    setMouseTracking(true);
    lblUserName->move(NameLeft, 41);
    lblLevel->move(720, 40);
    lblCoin->move(808, 39);
    lblScore->move(896, 39);
    // EndGame is raised only once ConfirmLeaving has agreed, which may already have cost a coin.
    connect(btnExit, &cTransPictureBox::Click, this, [this] {
        if (ConfirmLeaving())
            emit EndGame();
    });
    connect(btnExit, &cTransPictureBox::MouseMove, this, [this] {
        lblTip->setText(QStringLiteral("返回主界面"));
        CentreUnder(lblTip, btnExit);
    });
    for (int i = 0; i < GameModes::Count; ++i) {
        const auto mode = static_cast<qint16>(i);
        auto* button = cTransPictureBox::Button(this, QStringLiteral("game_diamond_empty"),
                                  QRect(ModeLefts[i], ModeTop, ModeSize, ModeSize));
        connect(button, &cTransPictureBox::Click, this, [this, mode] { ChooseMode(mode); });
        connect(button, &cTransPictureBox::MouseMove, this, [this, mode] { ShowModeTip(mode); });
        btnTestMode[i] = button;
        // The number lets the pointer through to its button, which takes the click.
        auto* number = MakeTextLabel(this, QString::number(i + 1), Fonts::MsSansSerif(), 12, Palette::Black());
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        number->adjustSize();
        // Centres the number on its button, then shifts it one pixel right and down.
        number->move(button->geometry().center() - QPoint(number->width() / 2, number->height() / 2) + QPoint(1, 1));
        lblTestMode[i] = number;
    }
    lblSelected->hide();
    // lblSelected is still hidden, so this shows mode 0's caption as the tip rather than clearing
    // it.
    ShowModeTip(0);
    UpdateMyShow();
}

void GameModeCtl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Palette::Grey()));
}

void GameModeCtl::resizeEvent(QResizeEvent*) {
    // The corner radius scales with width: the 1000-pixel bar gets 1000 / 160 = 6.25, rounded to
    // 6.
    ClipToRoundedRect(*this, qRound(width() / 160.0));
}

void GameModeCtl::CentreUnder(QLabel* label, const QWidget* over) {
    label->adjustSize();
    label->move(over->x() + (over->width() - label->width()) / 2, CaptionTop);
    label->show();
}

void GameModeCtl::UpdateMyShow() {
    const ClassUser* user = ModuleDB2::CurrUser;
    if (user) {
        lblScore->setText(QStringLiteral("积分：") + QString::number(user->myScore));
        lblCoin->setText(QStringLiteral("金币：") + QString::number(user->myCoin));
        lblLevel->setText(GameModes::RankCaption(user->myCoin));
        for (QLabel* label : {lblScore, lblCoin, lblLevel})
            label->adjustSize();
    }
    // The pictures are refreshed even without a user; SetUnitTestStatus itself returns when there
    // is no current unit.
    for (qint16 m = 0; m < GameModes::Count; ++m)
        SetUnitTestStatus(m);
    // The name and the unit caption change only when all four current objects exist; otherwise the
    // previous text stays.
    if (user && ModuleDB2::CurrSeries && ModuleDB2::CurrBook && ModuleDB2::CurrUnit) {
        SetElidedText(lblUserName, QStringLiteral("当前用户：") + user->userName, NameWidth);
        lblUserName->adjustSize();
        lblUnit->setText(QStringLiteral("【%1】%2：%3")
                             .arg(ModuleDB2::CurrSeries->SeriesName, ModuleDB2::CurrBook->BookName,
                                  ModuleDB2::CurrUnit->UnitName));
        lblUnit->adjustSize();
        lblUnit->move((width() - lblUnit->width()) / 2, 8);
    }
}

void GameModeCtl::SetUnitTestStatus(qint16 testMode) {
    ClassUnit* unit = ModuleDB2::CurrUnit;
    if (!unit || !GameModes::IsMode(testMode))
        return;
    const qint16 score = ModeScore(*unit, testMode);
    QString art = QStringLiteral("game_diamond_red");
    // Any score other than 0 or full, including one out of range, shows red.
    if (score == 0)
        art = QStringLiteral("game_diamond_empty");
    else if (score == GameModes::FullScore)
        art = QStringLiteral("game_diamond_green");
    btnTestMode[testMode]->SetPicture(Artwork::Render(art, QSize(ModeSize, ModeSize)));
    btnTestMode[testMode]->Tag = art;
    // A dark number on the empty picture, a white one on the coloured pictures.
    SetTextColour(lblTestMode[testMode], score == 0 ? Palette::Black() : Palette::White());
}

void GameModeCtl::ShowTestMode(qint16 index) {
    if (!GameModes::IsMode(index))
        return;
    lblSelected->setText(GameModes::Caption(index));
    CentreUnder(lblSelected, btnTestMode[index]);
    if (lblTip->text() == lblSelected->text())
        lblTip->clear();
    KeepTipClear();
    UpdateMyShow();
}

void GameModeCtl::SetTestMode(qint16 index) {
    if (index == ModuleDB2::CurrTestMode)
        return;
    // The mode is stored before the caption is shown and the signal raised, so ShowModeTip and any
    // receiver already see the new mode.
    ModuleDB2::CurrTestMode = index;
    ShowTestMode(index);
    emit SelectTestMode(index);
}

void GameModeCtl::ShowModeTip(qint16 index) {
    if (!GameModes::IsMode(index))
        return;
    // Under the current mode its caption already stands; the tip would be drawn over it.
    if (index == ModuleDB2::CurrTestMode && lblSelected->isVisible()) {
        lblTip->clear();
        return;
    }
    lblTip->setText(GameModes::Caption(index));
    CentreUnder(lblTip, btnTestMode[index]);
    KeepTipClear();
}

// Example: selected spans 300 to 400 and the tip 380 to 479; neither lies 8 clear of the other,
// and the tip's centre 429 is right of 350, so the tip moves to 400 + 1 + 8 = 409. Nothing moves
// when either caption is absent or they are already clear.
void GameModeCtl::KeepTipClear() {
    if (!lblSelected->isVisible() || lblTip->text().isEmpty())
        return;
    const QRect selected = lblSelected->geometry();
    const QRect tip = lblTip->geometry();
    if (tip.right() + CaptionGap < selected.left() || selected.right() + CaptionGap < tip.left())
        return;
    const bool leftOfSelected = tip.center().x() < selected.center().x();
    lblTip->move(leftOfSelected ? selected.left() - CaptionGap - tip.width() : selected.right() + 1 + CaptionGap,
                 tip.y());
}

// True with no unit or nothing to ask about; false on anything but OK; on OK the coin is taken
// before true is returned, so it is gone by the time the caller leaves.
bool GameModeCtl::ConfirmLeaving() {
    const ClassUnit* unit = ModuleDB2::CurrUnit;
    if (!unit || !GameHost::AsksBeforeLeaving(*unit))
        return true;
    if (ModuleAPI::MsgBox(GameHost::LeavingQuestion(*unit), Platform::Buttons::OkCancel, Platform::Icon::Critical,
                          QStringLiteral("Quorrin")) != Platform::Answer::Ok)
        return false;
    if (ModuleDB2::CurrUser)
        GameHost::TakeLeavingCoin(*ModuleDB2::CurrUser);
    return true;
}

void GameModeCtl::ChooseMode(qint16 index) {
    // Clicking the current mode does nothing and asks nothing.
    if (index == ModuleDB2::CurrTestMode || !ConfirmLeaving())
        return;
    SetTestMode(index);
}

void GameModeCtl::mouseMoveEvent(QMouseEvent* event) {
    // Only the hover tip goes; the current mode's caption stays.
    lblTip->clear();
    QWidget::mouseMoveEvent(event);
}
