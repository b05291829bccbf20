/*
 * A fixed 410 by 296 frameless modal dialog reports a finished game. It shows the counts of right,
 * wrong and untested words, the correct ratio and a coins line, all from GameScore::Settle on the
 * current unit and mode. Three choices, each a picture button with a bold caption, end the dialog
 * through Choose, which stores the pick in userSelect before accepting; the caller reads
 * userSelect afterwards. Hovering a button or caption turns that caption green, and moving over
 * the bare dialog turns all captions white again. When shown, the dialog centres itself over its
 * parent.
 */
#include "games/FormGameTip.h"

#include "core/Look.h"
#include "model/ModuleDB2.h"
#include "widgets/Artwork.h"
#include "widgets/RoundedClip.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QSize WindowSize(410, 296);
const QSize ButtonSize(36, 36);

// All three counts share x 136 and differ only in their top, 38 pixels apart.
QLabel* MakeCount(QWidget* parent, int top) {
    QLabel* label = MakeTextLabel(parent, QString(), Fonts::Verdana(), 14.25, Palette::White());
    label->move(136, top);
    return label;
}

} // namespace

FormGameTip::FormGameTip(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), lblCorrectNum(MakeCount(this, 24)),
      lblWrongNum(MakeCount(this, 62)), lblUntestedNum(MakeCount(this, 100)),
      lblCorrectRatio(MakeTextLabel(this, QString(), Fonts::Verdana(), 36, Palette::Rosewood())),
      lblScore(MakeTextLabel(this, QString(), Fonts::SimSun(), 15.75, Palette::White())) {
    setFixedSize(WindowSize);
    setModal(true);
    setMouseTracking(true);
    auto* info = new QLabel(this);
    info->setPixmap(Artwork::Render(QStringLiteral("game_info"), QSize(46, 114)));
    info->setGeometry(80, 16, 46, 114);
    lblCorrectRatio->move(200, 40);
    // Spans nearly the whole width, so the centred coins line sits in the middle of the dialog.
    lblScore->setGeometry(16, 264, 377, lblScore->sizeHint().height());
    lblScore->setAlignment(Qt::AlignHCenter);
    AddChoice(Redo, QStringLiteral("game_redo"), {88, 165}, QStringLiteral("重做"), {128, 176});
    AddChoice(Next, QStringLiteral("game_next"), {216, 165}, QStringLiteral("下一关"), {256, 176});
    AddChoice(Return, QStringLiteral("game_home_small"), {88, 213}, QStringLiteral("返回主屏幕"), {128, 224});
}

void FormGameTip::AddChoice(Choice choice, const QString& art, const QPoint& button, const QString& text,
                            const QPoint& label) {
    cTransPictureBox* picture = cTransPictureBox::Button(this, art, QRect(button, ButtonSize));
    // Each lambda captures the choice by value, so each button reports its own slot.
    connect(picture, &cTransPictureBox::Click, this, [this, choice] { Choose(choice); });
    connect(picture, &cTransPictureBox::MouseMove, this, [this, choice] { Highlight(choice); });
    QLabel* caption = MakeTextLabel(this, text, Fonts::SimSun(), 12, Palette::White());
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->adjustSize();
    caption->move(label);
    caption->setMouseTracking(true);
    // The filter lets the caption be hovered and clicked like its button; see eventFilter.
    caption->installEventFilter(this);
    SetHandCursor(caption);
    // Stored at the enum value, so the arrays index as Return 0, Redo 1 and Next 2, whatever the
    // order in which the choices are added.
    buttons[choice] = picture;
    labels[choice] = caption;
}

void FormGameTip::ShowResult(qint32 skipped) {
    // Reset to Return before each showing, so a dialog that ends without a pick reads as Return.
    userSelect = Return;
    // Without a current unit, the previous score, or the default one, is shown.
    if (ModuleDB2::CurrUnit)
        score = GameScore::Settle(*ModuleDB2::CurrUnit, ModuleDB2::CurrTestMode, skipped);
    lblCorrectNum->setText(QString::number(score.correct));
    lblWrongNum->setText(QString::number(score.wrong));
    lblUntestedNum->setText(QString::number(score.untested));
    lblCorrectRatio->setText(score.RatioText());
    lblScore->setText(score.CoinsLine());
    // The coins label keeps its fixed geometry; only these four are resized to fit their new text.
    for (QLabel* label : {lblCorrectNum, lblWrongNum, lblUntestedNum, lblCorrectRatio})
        label->adjustSize();
}

void FormGameTip::Choose(Choice choice) {
    userSelect = choice;
    accept();
}

void FormGameTip::Highlight(int choice) {
    // Passing -1 matches no index, so every caption goes back to white.
    for (int i = 0; i < static_cast<int>(labels.size()); ++i)
        SetTextColour(labels[i], i == choice ? Palette::BrightGreen() : Palette::White());
}

bool FormGameTip::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        if (watched != labels[i])
            continue;
        // Taken here, or the move would reach the window below and undo the highlight.
        if (event->type() == QEvent::MouseMove) {
            Highlight(i);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Choose(static_cast<Choice>(i));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormGameTip::mouseMoveEvent(QMouseEvent* event) {
    Highlight(-1);
    QDialog::mouseMoveEvent(event);
}

void FormGameTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Palette::Grey()));
    painter.setPen(QPen(QColor(Palette::Maroon()), 2));
    painter.drawLine(32, 144, 376, 144);
}

void FormGameTip::resizeEvent(QResizeEvent*) {
    ClipToRoundedRect(*this, qRound(width() / 30.0));
}

void FormGameTip::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QWidget* over = parentWidget())
        move(over->mapToGlobal(over->rect().center()) - rect().center());
}
