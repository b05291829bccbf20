/*
 * Builds the study toolbar: ten QLabel buttons placed from the Buttons table, each with a normal
 * and a highlighted face rendered once in the constructor. The toolbar filters its buttons'
 * events. A move or enter highlights that button, restores the previous one and shows its tip
 * below. A left release inside the button runs ClickButton, which swaps the auto-browse and stop
 * buttons that share one slot before raising Click. currShowButton holds the highlighted index, or
 * -1 for none.
 */
#include "screens/UC_MainTool.h"

#include "core/Look.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/RoundedClip.h"
#include "widgets/TextLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// left is the x of the button's left edge on the bar; tip is UTF-8 text; picture is an artwork
// name without its .svg ending.
struct ButtonSpec {
    int left;
    const char* tip;
    const char* picture;
};

// Indexed by button number; the order on the bar follows the left edges.
const ButtonSpec Buttons[UC_MainTool::ButtonCount] = {
    {32, "返回", "tool_back"},         {176, "查看生词本", "tool_records"}, {464, "列表显示单词", "tool_cards"},
    {248, "前一个单词", "tool_prev"},   {320, "自动浏览", "tool_autoplay"},  {320, "停止自动浏览", "tool_stop"},
    {392, "下一个单词", "tool_next"},   {536, "单词闯关", "tool_games"},     {104, "词库管理", "tool_wordbank"},
    {608, "查看帮助", "tool_help"},
};
const QSize ButtonSize(60, 50);

// The highlighted face: the picture a little larger on a warm rounded backdrop.
QPixmap Highlighted(const QPixmap& normal) {
    // The normal face is drawn 4 pixels larger, offset by -2 on each side, so its edges are cut at
    // the pixmap's border and the picture looks enlarged.
    QPixmap face(ButtonSize);
    face.fill(Qt::white);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath backdrop;
    backdrop.addRoundedRect(QRectF(1, 1, ButtonSize.width() - 2, ButtonSize.height() - 2), 10, 10);
    painter.fillPath(backdrop, QColor(0xFF, 0xF0, 0xB8));
    painter.setPen(QPen(QColor(0xF5, 0xA6, 0x23), 2));
    painter.drawPath(backdrop);
    painter.drawPixmap(QRect(-2, -2, ButtonSize.width() + 4, ButtonSize.height() + 4), normal);
    return face;
}

QPixmap Normal(const char* picture) {
    QPixmap face(ButtonSize);
    face.fill(Qt::white);
    QPainter painter(&face);
    painter.drawPixmap(0, 0, Artwork::Render(QString::fromLatin1(picture), ButtonSize));
    return face;
}

} // namespace

UC_MainTool::UC_MainTool(QWidget* parent)
    : QWidget(parent),
      lblTip(MakeTextLabel(this, QString(), Fonts::SimSun(), 10.5, Palette::DarkRed())) {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("UC_MainTool { background: %1; }").arg(Palette::White()));
    setMouseTracking(true);
    for (int i = 0; i < ButtonCount; ++i) {
        // imgFocusBtn holds the highlighted faces at 0..9 and the normal ones at 10..19. The
        // normal face is made first because the highlighted one is drawn from it.
        imgFocusBtn[i + ButtonCount] = Normal(Buttons[i].picture);
        imgFocusBtn[i] = Highlighted(imgFocusBtn[i + ButtonCount]);
        auto* button = new QLabel(this);
        button->setGeometry(QRect(QPoint(Buttons[i].left, 8), ButtonSize));
        button->setPixmap(imgFocusBtn[i + ButtonCount]);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        SetHandCursor(button);
        picTools[i] = button;
    }
    // Buttons 4 and 5 share x 320, so only the auto-browse one shows at first.
    picTools[StopBrowseButton]->hide();
    lblTip->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lblTip->move(0, 64);
    lblTip->hide();
}

void UC_MainTool::resizeEvent(QResizeEvent*) {
    ClipToRoundedRect(*this, qRound(width() / 30.0));
}

bool UC_MainTool::IsHighlighted(int index) const {
    // The pixmap cache keys are compared, so a button counts as highlighted only while its label
    // shows that stored highlighted pixmap.
    return picTools.at(index)->pixmap().cacheKey() == imgFocusBtn.at(index).cacheKey();
}

void UC_MainTool::ShowButton(int index) {
    // Out-of-range indexes and the already highlighted button are ignored, so repeated move events
    // do not reset the pixmaps.
    if (index < 0 || index >= ButtonCount || index == currShowButton)
        return;
    if (currShowButton >= 0)
        picTools[currShowButton]->setPixmap(imgFocusBtn[currShowButton + ButtonCount]);
    picTools[index]->setPixmap(imgFocusBtn[index]);
    currShowButton = static_cast<qint16>(index);
}

void UC_MainTool::GrayedAll() {
    for (int i = 0; i < ButtonCount; ++i)
        picTools[i]->setPixmap(imgFocusBtn[i + ButtonCount]);
    // -1 keeps the next ShowButton from restoring a button that is no longer highlighted.
    currShowButton = -1;
}

void UC_MainTool::StopAutoread() {
    picTools[AutoBrowseButton]->show();
    picTools[StopBrowseButton]->hide();
}

void UC_MainTool::ClickButton(int index) {
    if (index == AutoBrowseButton || index == StopBrowseButton) {
        const int other = index == AutoBrowseButton ? StopBrowseButton : AutoBrowseButton;
        picTools[index]->hide();
        picTools[other]->show();
    }
    // Click carries the index that was clicked, sent after the browse buttons have swapped.
    emit Click(static_cast<qint16>(index));
}

void UC_MainTool::ShowTip(int index) {
    const QString tip = QString::fromUtf8(Buttons[index].tip);
    if (lblTip->text() != tip) {
        lblTip->setText(tip);
        lblTip->adjustSize();
    }
    const QLabel* button = picTools[index];
    // The tip fills the strip below the buttons, down to the bar's edge.
    lblTip->resize(lblTip->width(), height() - 64);
    // The tip is centred under the button by its own width; e.g. a 40-pixel tip under the back
    // button (x 32, width 60) lands at x 42.
    lblTip->move(button->x() + button->width() / 2 - lblTip->width() / 2, 64);
    lblTip->show();
}

void UC_MainTool::mouseMoveEvent(QMouseEvent*) {
    // A pointer move that reaches the bar itself hides the tip.
    lblTip->hide();
}

bool UC_MainTool::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < ButtonCount; ++i) {
        if (watched != picTools[i])
            continue;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            ShowButton(i);
            ShowTip(i);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a left release still inside the button counts, so dragging off the button
            // before releasing cancels the click.
            if (mouse->button() == Qt::LeftButton && picTools[i]->rect().contains(mouse->position().toPoint()))
                ClickButton(i);
            // Every release on a button is consumed here, while moves and enters still pass on to
            // the label.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
