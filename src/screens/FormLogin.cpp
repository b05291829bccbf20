/*
 * Signs in one of three learners. Hovering over a name moves a frame picture behind it, turns it
 * maroon and puts a go arrow at its right, and moving over the window itself clears that. A left
 * release on a name or the arrow makes that learner ModuleDB2::CurrUser and accepts the dialog.
 * Pressing a name with any other button asks for a new nickname and saves the users. The exit
 * picture rejects the dialog, and the maker labels open the address text with the shell when it is
 * not empty. goIndex tracks the highlighted slot and chosen the signed-in one.
 */
#include "screens/FormLogin.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "model/ModuleDB2.h"
#include "model/ClassUser.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/RoundedClip.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

namespace {

// Tops of the three name labels, one slot per learner index.
const int NameTops[] = {104, 160, 216};
// Counted in graphemes by FirstCharacters, not in UTF-16 units.
const int ShownNameLength = 12;

// Characters as a reader counts them: a cut never leaves half of a surrogate pair or an accent.
QString FirstCharacters(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // Stops once end reaches the text's length. A five-character name with count 12 therefore ends
    // after five steps and is returned whole.
    for (int i = 0; i < count && end < text.size(); ++i)
        end = finder.toNextBoundary();
    return text.left(end);
}

// The name's first characters, ending in "…" whenever it is cut, by count or by the label's width;
// the tooltip then has it whole.
void ShowName(QLabel* label, const QString& name) {
    // A 15-character name shows as its first 12 characters, trimmed, plus "…". A name that fits
    // the count but not the width is elided instead. Either way the label text differs from the
    // name, so the tooltip gets the full name. An empty name shows nothing and has no tooltip.
    const QString first = FirstCharacters(name, ShownNameLength);
    const QString shown = first == name ? name : first.trimmed() + QStringLiteral("…");
    // Elided inside the label, so the go arrow at its right edge never covers a name.
    SetElidedText(label, shown, label->width());
    label->setToolTip(label->text() == name ? QString() : name);
}

} // namespace

FormLogin::FormLogin(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      btnUserGo(MakeTextLabel(this, QStringLiteral("—>"), Fonts::Verdana(), 26.25, Palette::Maroon())),
      picBorder(new cTransPictureBox(this)),
      btnExit(new QLabel(this)),
      lblMaker(MakeTextLabel(this, QStringLiteral(PELLIMOR_MAKER_NAME), Fonts::SimSun(), 10.5, Palette::Green())),
      lblAddress(MakeTextLabel(this, QStringLiteral(PELLIMOR_MAKER_ADDRESS), Fonts::SimSun(), 10.5, Palette::Green())) {
    setFixedSize(546, 370);
    setModal(true);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("FormLogin { background: %1; }").arg(Palette::Panel()));
    // Needed so the style sheet's background is painted on this QDialog subclass.
    setAttribute(Qt::WA_StyledBackground);

    auto* title = MakeTextLabel(this, Titles::Welcome(), Fonts::YaHei(), 18,
                            Palette::Maroon());
    title->adjustSize();
    title->move((width() - title->width()) / 2, 32);
    auto* hint = MakeTextLabel(this, QStringLiteral("小贴士：用右键点击用户昵称可以修改用户昵称喔！"),
                           Fonts::SimSun(), 10.5, Palette::Brown());
    hint->adjustSize();
    hint->move(112, 344);

    for (int i = 0; i < 3; ++i) {
        QLabel* name = MakeTextLabel(this, QString(), Fonts::Verdana(), 24, Palette::Green());
        name->setGeometry(136, NameTops[i], 230, 38);
        // An empty slot still gets hover and clicks, but SignIn and Rename ignore it.
        ShowName(name, ModuleDB2::Learners[i] ? ModuleDB2::Learners[i]->userName : QString());
        name->setMouseTracking(true);
        name->installEventFilter(this);
        SetHandCursor(name);
        btnUserName[i] = name;
    }
    btnUserGo->adjustSize();
    btnUserGo->hide();
    btnUserGo->installEventFilter(this);
    SetHandCursor(btnUserGo);

    picBorder->SetPicture(Artwork::Render(QStringLiteral("login_frame"), QSize(315, 64)));
    picBorder->hide();
    picBorder->raise();

    btnExit->setPixmap(Artwork::Render(QStringLiteral("login_exit"), QSize(32, 32)));
    btnExit->setGeometry(480, 336, 32, 32);
    btnExit->setToolTip(QStringLiteral("退出"));
    btnExit->installEventFilter(this);
    SetHandCursor(btnExit);

    lblMaker->adjustSize();
    lblMaker->move(24, 300);
    lblAddress->adjustSize();
    lblAddress->move(lblMaker->x() + lblMaker->width() + 12, 300);
    // The address may be empty, and then its label is hidden. Clicks on the maker label also do
    // nothing, because eventFilter checks the address text.
    lblAddress->setVisible(!lblAddress->text().isEmpty());
    for (QLabel* label : {lblMaker, lblAddress}) {
        label->installEventFilter(this);
        SetHandCursor(label);
    }
}

void FormLogin::resizeEvent(QResizeEvent*) {
    ClipToRoundedRect(*this, qRound(width() / 30.0));
}

// Only the exit picture leaves the window; a stray Escape must not end the program.
void FormLogin::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void FormLogin::HighlightName(int i) {
    // Skips repositioning on every move within the name already highlighted. ClearHighlight resets
    // goIndex to -1, so the same name can be highlighted again afterwards.
    if (i == goIndex)
        return;
    for (QLabel* name : btnUserName)
        SetTextColour(name, Palette::Green());
    QLabel* name = btnUserName[i];
    // The frame sits 10 px left of the name and is centred on it vertically. For slot 0 at (136,
    // 104) with height 38 and a 64 px frame, it lands at (126, 91), and the arrow at (366, 104).
    picBorder->move(name->x() - 10, name->y() + (name->height() - picBorder->height()) / 2);
    btnUserGo->move(name->x() + name->width(), name->y());
    goIndex = i;
    picBorder->show();
    btnUserGo->show();
    // Raised again so the frame stays above the name labels, which were created after it.
    picBorder->raise();
    SetTextColour(name, Palette::Maroon());
}

void FormLogin::ClearHighlight() {
    for (QLabel* name : btnUserName)
        SetTextColour(name, Palette::Green());
    goIndex = -1;
    picBorder->hide();
    btnUserGo->hide();
}

// Moves that reach the window itself clear the highlight. Moves over a name are consumed in
// eventFilter and never arrive here.
void FormLogin::mouseMoveEvent(QMouseEvent* event) {
    ClearHighlight();
    QDialog::mouseMoveEvent(event);
}

// An index outside 0 to 2, such as the -1 that goIndex holds with no highlight, or an empty slot,
// is ignored.
void FormLogin::SignIn(int i) {
    if (i < 0 || i > 2 || !ModuleDB2::Learners[i])
        return;
    chosen = i;
    ModuleDB2::CurrUser = ModuleDB2::Learners[i].get();
    hide();
    accept();
}

void FormLogin::Rename(int i) {
    if (!ModuleDB2::Learners[i])
        return;
    QString answer;
    // A cancelled box or empty input changes nothing. Text that CleanName reduces to nothing gets
    // a warning instead of being saved.
    if (!ModuleAPI::ThePlatform().InputBox(QStringLiteral("请输入新的昵称:"), QStringLiteral("更改用户名"), answer) ||
        answer.isEmpty())
        return;
    const QString name = ClassUser::CleanName(answer);
    if (name.isEmpty()) {
        ModuleAPI::MsgBox(QStringLiteral("昵称不能只有空格或换行，请重新输入！"), Platform::Buttons::Ok,
                          Platform::Icon::Warning, QStringLiteral("更改用户名"));
        return;
    }
    ModuleDB2::Learners[i]->userName = name;
    ModuleDB2::SaveUsers();
}

bool FormLogin::eventFilter(QObject* watched, QEvent* event) {
    // Index of the watched name label, or -1 for any other watched object.
    const auto nameIndex = [this, watched]() {
        for (int i = 0; i < 3; ++i) {
            if (watched == btnUserName[i])
                return i;
        }
        return -1;
    };
    const int i = nameIndex();
    if (event->type() == QEvent::MouseMove && i >= 0) {
        HighlightName(i);
        return true;
    }
    // Any non-left press on a name renames it, for example the right click the hint describes.
    if (event->type() == QEvent::MouseButtonPress && i >= 0 &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        Rename(i);
        return true;
    }
    // Only left-button releases go on to the actions below; every other event passes to the base
    // filter.
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    if (i >= 0)
        SignIn(i);
    else if (watched == btnUserGo)
        SignIn(goIndex);
    else if (watched == btnExit)
        reject();
    else if ((watched == lblMaker || watched == lblAddress) && !lblAddress->text().isEmpty())
        ModuleAPI::OpenWithShell(lblAddress->text());
    // Every left release on a watched object is consumed, including releases on an empty slot.
    return true;
}

void FormLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(*this);
}
