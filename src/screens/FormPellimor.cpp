/*
 * Builds the study screen as a frameless, maximised modal dialog: a title bar, the word panel, a
 * settings bar of display and reading options, and a toolbar, stacked and centred by PlaceStrips.
 * The settings write straight into the current learner in ModuleDB2::CurrUser; LoadDispFeature
 * copies the learner's values into the boxes. Showing the dialog defers LayOut to the event loop,
 * which shows the current word. Browsing lets TimerAutoRead advance the panel every 2 s, and most
 * other user actions call StopAutoBrowse first. The read-along practice runs inside
 * PractiseReadAlong until practising is cleared or the dialog is hidden.
 */
#include "screens/FormPellimor.h"

#include "core/Look.h"
#include "model/ModuleDB2.h"
#include "media/ClassPlaySound.h"
#include "model/CWordBank.h"
#include "model/ClassUser.h"
#include "screens/BookUnitTitleCtl.h"
#include "screens/Navigator.h"
#include "core/ModuleAPI.h"
#include "screens/PellimorCtl.h"
#include "screens/ReadAlongCtl.h"
#include "screens/ReadAlongPractice.h"
#include "screens/UC_MainTool.h"
#include "widgets/CenterOnScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// OnToolClick matches the toolbar's Click index against these values.
enum Tool { Back = 0, Records = 1, CardList = 2, Prev = 3, Browse = 4, StopBrowse = 5, Next = 6, Games = 7,
            WordBank = 8, Help = 9 };

const QSize TitleSize(849, 49);
const QSize PanelSize(858, 421);
const QSize SettingsSize(857, 41);
const QSize ToolbarSize(689, 81);
const QString PracticeText = QStringLiteral("跟读练习");

// Every box sits at y = 8 with height 25; NoFocus keeps the keyboard on the dialog, so arrows,
// Space and Enter reach keyPressEvent instead of toggling a box.
template <typename Box>
Box* MakeBox(QWidget* parent, const QString& text, int left, int width, const QString& colour) {
    auto* box = new Box(text, parent);
    box->setGeometry(left, 8, width, 25);
    box->setFocusPolicy(Qt::NoFocus);
    // An empty colour keeps the default text colour.
    if (!colour.isEmpty())
        box->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return box;
}

void MakeDivider(QWidget* parent, int left) {
    auto* line = new QFrame(parent);
    line->setGeometry(left, 8, 2, 25);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::Purple()));
}

} // namespace

FormPellimor::FormPellimor(Navigator& navigator, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool), navigator(navigator), titleBar(new BookUnitTitleCtl(this)),
      panel(new PellimorCtl(this)), settingsBar(new QWidget(this)), toolbar(new UC_MainTool(this)),
      btnPractice(new QPushButton(PracticeText, panel)) {
    setWindowTitle(Titles::Study());
    setModal(true);
    setWindowState(Qt::WindowMaximized);
    setMouseTracking(true);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("FormPellimor { background: %1; }").arg(Palette::Panel()));
    titleBar->resize(TitleSize);
    panel->resize(PanelSize);
    toolbar->resize(ToolbarSize);
    settingsBar->resize(SettingsSize);
    BuildSettingsBar();
    const QRect readAlong = panel->ReadAlong()->ResultLabel()->geometry();
    // The practice button sits 12 px below the read-along result label, with the same width and
    // the read-along button's font.
    btnPractice->setGeometry(readAlong.left(), readAlong.bottom() + 12, readAlong.width(), 36);
    btnPractice->setFocusPolicy(Qt::NoFocus);
    btnPractice->setFont(panel->ReadAlong()->Button()->font());
    connect(btnPractice, &QPushButton::clicked, this, &FormPellimor::OnPracticeButton);

    TimerAutoRead.setInterval(AutoReadIntervalMs);
    // The timer calls the panel directly, so browsing advances words without the StopAutoBrowse
    // that GoNextWord would call.
    connect(&TimerAutoRead, &QTimer::timeout, panel, &PellimorCtl::SetNextWord);
    // The 10 ms single-shot reload is started by RestoreLastUnit: after that call returns, it
    // clears the word pictures and shows the current word.
    Timer1.setInterval(ReloadDelayMs);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        Timer1.stop();
        panel->ClearArrWordPics();
        ShowCurrentWord(ModuleDB2::CurrWordIndex);
    });
    connect(toolbar, &UC_MainTool::Click, this, &FormPellimor::OnToolClick);
    connect(titleBar, &BookUnitTitleCtl::Click, this, &FormPellimor::ChooseCourse);

    // bLoading is raised around LoadDispFeature, so OnDisplayBox changes nothing while the boxes
    // are being filled.
    bLoading = true;
    LoadDispFeature();
    bLoading = false;
    // Each new study screen starts at two readings; checking "两遍" by code does not emit clicked,
    // so nReadTimes is set directly here.
    if (ModuleDB2::CurrUser)
        ModuleDB2::CurrUser->nReadTimes = 2;
    OpReadNum[1]->setChecked(true);
}

void FormPellimor::BuildSettingsBar() {
    settingsBar->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::Panel()));
    // Index 0 is unused, so boxes 1..4 match the header's numbering and chkDispSetting[0] stays
    // null.
    const char* names[] = {"", "英文", "音标", "图片", "中文"};
    const int lefts[] = {0, 32, 123, 213, 304};
    for (int i = 1; i <= 4; ++i) {
        chkDispSetting[i] = MakeBox<QCheckBox>(settingsBar, QString::fromUtf8(names[i]), lefts[i], 49,
                                               Palette::Maroon());
        connect(chkDispSetting[i], &QCheckBox::clicked, this, [this, i] { OnDisplayBox(i); });
    }
    MakeDivider(settingsBar, 400);
    chkPellimor = MakeBox<QCheckBox>(settingsBar, QStringLiteral("自动朗读"), 424, 73, Palette::Blue());
    // Connected to toggled, so the setChecked in LoadDispFeature also writes both flags;
    // auto-reading words and sentences share this one box.
    connect(chkPellimor, &QCheckBox::toggled, this, [this](bool on) {
        StopAutoBrowse();
        if (ModuleDB2::CurrUser)
            ModuleDB2::CurrUser->bAutoPellimor = ModuleDB2::CurrUser->bAutoReadSentence = on;
    });
    const char* counts[] = {"一遍", "两遍", "三遍"};
    for (int i = 0; i < 3; ++i) {
        // The three radio buttons sit at x = 512, 568 and 624.
        OpReadNum[i] = MakeBox<QRadioButton>(settingsBar, QString::fromUtf8(counts[i]), 512 + 56 * i, 49, QString());
        connect(OpReadNum[i], &QRadioButton::clicked, this, [this, i] {
            StopAutoBrowse();
            if (ModuleDB2::CurrUser)
                ModuleDB2::CurrUser->nReadTimes = static_cast<qint16>(i + 1);
        });
    }
    MakeDivider(settingsBar, 696);
    chkRand = MakeBox<QCheckBox>(settingsBar, QStringLiteral("打乱单词显示顺序"), 720, 121, QString());
    connect(chkRand, &QCheckBox::clicked, this, [this](bool on) {
        StopAutoBrowse();
        if (ModuleDB2::CurrUser)
            ModuleDB2::CurrUser->bRand = on;
    });
}

// With no learner the boxes keep their current states.
void FormPellimor::LoadDispFeature() {
    const ClassUser* user = ModuleDB2::CurrUser;
    if (!user)
        return;
    chkDispSetting[1]->setChecked(user->bEnglish);
    chkDispSetting[2]->setChecked(user->bSound);
    chkDispSetting[3]->setChecked(user->bPicture);
    chkDispSetting[4]->setChecked(user->bChinese);
    chkPellimor->setChecked(user->bAutoPellimor);
    // Sentence reading is aligned with the word auto-read flag.
    ModuleDB2::CurrUser->bAutoReadSentence = user->bAutoPellimor;
    chkRand->setChecked(user->bRand);
}

void FormPellimor::OnDisplayBox(int i) {
    ClassUser* user = ModuleDB2::CurrUser;
    if (bLoading || !user)
        return;
    StopAutoBrowse();
    const bool on = chkDispSetting[i]->isChecked();
    switch (i) {
    case 1:
        user->bEnglish = on;
        // The phonetics follow the spelling, through their own box.
        chkDispSetting[2]->setChecked(on);
        OnDisplayBox(2);
        break;
    case 2:
        user->bSound = on;
        break;
    case 3:
        user->bPicture = on;
        break;
    case 4:
        user->bChinese = on;
        break;
    }
    UpdateDispMODE();
}

// Without a current word there is nothing to redraw.
void FormPellimor::UpdateDispMODE() {
    if (panel->myWord)
        panel->UpdateDisp();
}

// With the panel at top 88 and height 421 its bottom is 508, so settingsTop = 509 + qRound(0.3 ×
// 41) = 521; the toolbar then goes to 561 + 1 + 42 = 604. Each strip is centred horizontally as
// (width - strip width) / 2.
void FormPellimor::PlaceStrips() {
    const auto centred = [this](QWidget* w, int top) { w->move((width() - w->width()) / 2, top); };
    centred(titleBar, 16);
    centred(panel, 88);
    const int settingsTop = panel->geometry().bottom() + 1 + qRound(0.3 * settingsBar->height());
    centred(settingsBar, settingsTop);
    centred(toolbar, settingsBar->geometry().bottom() + 1 + 42);
}

void FormPellimor::LayOut() {
    PlaceStrips();
    panel->show();
    settingsBar->show();
    toolbar->GrayedAll();
    titleBar->SetCaption(ModuleDB2::CurrSeries, ModuleDB2::CurrBook, ModuleDB2::CurrUnit);
    ShowCurrentWord(ModuleDB2::CurrWordIndex);
    toolbar->GrayedAll();
}

void FormPellimor::ShowCurrentWord(qint16 index) {
    toolbar->setEnabled(false);
    panel->ChangeWord(index, false);
    toolbar->setEnabled(true);
}

void FormPellimor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FillWorkArea(*this);
    // The first word is shown (and read) once the screen is on view.
    QTimer::singleShot(0, this, &FormPellimor::LayOut);
}

void FormPellimor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceStrips();
}

// Does nothing unless browsing, so callers may call it unconditionally; it also re-enables the
// panel that Browse disabled.
void FormPellimor::StopAutoBrowse() {
    if (!TimerAutoRead.isActive())
        return;
    TimerAutoRead.stop();
    toolbar->StopAutoread();
    panel->setEnabled(true);
}

void FormPellimor::GoNextWord() {
    StopAutoBrowse();
    panel->SetNextWord();
}

void FormPellimor::GoPrevWord() {
    StopAutoBrowse();
    panel->SetPrevWord();
}

// Back and Escape are ignored while a sound is being read.
void FormPellimor::CloseIfNotReading() {
    if (!ClassPlaySound::Instance().bReading())
        close();
}

// Stopping the timer keeps SetNextWord from firing after the screen has closed.
void FormPellimor::closeEvent(QCloseEvent* event) {
    TimerAutoRead.stop();
    QDialog::closeEvent(event);
}

void FormPellimor::RefreshTitleBar() {
    titleBar->SetCurrCaption();
}

void FormPellimor::ShowFirstWord() {
    ShowCurrentWord(0);
}

// With no learner or word bank, or when the last unit cannot be set, the word bank editor opens
// with no host. Either way the index returns to 0 and the reload timer shows the word.
void FormPellimor::RestoreLastUnit() {
    ClassUser* user = ModuleDB2::CurrUser;
    if (!user || !ModuleDB2::TheWordBank ||
        !ModuleDB2::TheWordBank->Set_SeriesBookUnit(user->nLastSeries, ModuleDB2::CurrSeries, user->nLastBook,
                                                    ModuleDB2::CurrBook, user->nLastUnit, ModuleDB2::CurrUnit))
        navigator.Open(Screen::WordBankEditor);
    ModuleDB2::CurrWordIndex = 0;
    Timer1.start();
}

// Gives up when the editor is not available; the four strips are hidden while Open runs and shown
// again after it returns.
void FormPellimor::ChooseCourse() {
    StopAutoBrowse();
    if (!navigator.IsAvailable(Screen::WordBankEditor))
        return;
    const QList<QWidget*> strips{panel, titleBar, settingsBar, toolbar};
    for (QWidget* strip : strips)
        strip->hide();
    navigator.Open(Screen::WordBankEditor, *this);
    for (QWidget* strip : strips)
        strip->show();
}

void FormPellimor::OnToolClick(qint16 index) {
    // Browse and StopBrowse manage the timer themselves; every other index ends browsing first.
    if (index != Browse && index != StopBrowse)
        StopAutoBrowse();
    switch (index) {
    case Back:
        CloseIfNotReading();
        break;
    case Prev:
        GoPrevWord();
        break;
    case Next:
        GoNextWord();
        break;
    case Browse:
        // The panel is disabled while browsing, so manual clicks cannot compete with the timer.
        panel->setEnabled(false);
        TimerAutoRead.start();
        break;
    case StopBrowse:
        TimerAutoRead.stop();
        panel->setEnabled(true);
        break;
    case Help:
        navigator.Open(Screen::Help, *this);
        break;
    case Records:
        navigator.Open(Screen::Records, *this);
        break;
    case WordBank:
        navigator.Open(Screen::WordBankEditor, *this);
        break;
    case CardList:
        navigator.Open(Screen::CardList, *this);
        break;
    case Games:
        navigator.Open(Screen::Games, *this);
        break;
    default:
        break;
    }
}

// A press during practice only clears the flag, which the predicate passed to
// ReadAlongPractice::Run reads to end the run.
void FormPellimor::OnPracticeButton() {
    if (practising)
        practising = false;
    else
        PractiseReadAlong();
}

// Run returns only when the practice ends, and only then are the toolbar, settings bar and
// read-along button enabled again and the button text restored.
void FormPellimor::PractiseReadAlong() {
    StopAutoBrowse();
    practising = true;
    btnPractice->setText(QStringLiteral("停止练习"));
    const QList<QWidget*> locked{toolbar, settingsBar, panel->ReadAlong()->Button()};
    for (QWidget* w : locked)
        w->setEnabled(false);
    const ReadAlongPractice::Tally tally = ReadAlongPractice::Run(*panel, [this] { return practising && isVisible(); });
    for (QWidget* w : locked)
        w->setEnabled(true);
    btnPractice->setText(PracticeText);
    practising = false;
    // A summary appears only when at least one word was counted and the dialog is still visible.
    if (tally.words > 0 && isVisible())
        ModuleAPI::MsgBox(ReadAlongPractice::Summary(tally), Platform::Buttons::Ok, Platform::Icon::Information,
                          PracticeText);
}

void FormPellimor::keyPressEvent(QKeyEvent* event) {
    // The practice steps through the words itself; Escape stops it.
    if (practising) {
        if (event->key() == Qt::Key_Escape)
            practising = false;
        return;
    }
    // Up, Left and Space go back one word; Down, Right, Return and Enter go forward; other keys
    // get the default handling.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Space:
        GoPrevWord();
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        GoNextWord();
        break;
    case Qt::Key_Escape:
        CloseIfNotReading();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FormPellimor::mouseMoveEvent(QMouseEvent* event) {
    // A toolbar button still highlighted when the pointer moves over the dialog itself is greyed
    // again; setMouseTracking in the constructor lets these moves arrive with no button pressed.
    if (toolbar->currShowButton != -1)
        toolbar->GrayedAll();
    QDialog::mouseMoveEvent(event);
}
