/*
 * Builds the main menu: a fixed client area holding a centred, rounded panel with the title bar,
 * eight picture tiles with captions, and a version label. The constructor creates the widgets
 * empty and keeps the panel hidden. Startup must succeed once before the menu is usable: it sets
 * up data paths, fills the captions, runs the sign-in dialog, loads program data, draws the tile
 * pictures and calls LayOut. A click on a tile or its caption goes through RunTile to the
 * navigator, except the review tile, which runs RunReview. Closing asks first and saves only when
 * data was loaded.
 */
#include "screens/FormMain.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/DataPaths.h"
#include "model/ModuleDB2.h"
#include "screens/ProgramData.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "online/ClassUpdate.h"
#include "online/FormUpdate.h"
#include "online/OnlineServices.h"
#include "online/UpdateServer.h"
#include "widgets/Artwork.h"
#include "screens/BookUnitTitleCtl.h"
#include "screens/FormLogin.h"
#include "screens/Navigator.h"
#include "widgets/SetHandCursor.h"
#include "screens/ShapeCtl.h"
#include "screens/TodaysReview.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/RoundedClip.h"
#include "widgets/TextLabel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// One tile in panel coordinates: caption text, picture name for Artwork::Render, the tile's
// top-left corner, the caption's top-left corner, and the screen it opens.
struct TileSpec {
    const char* caption;
    const char* picture;
    QPoint tile;
    QPoint captionAt;
    Screen screen;
};

// Order matters: the review entry must stay last, because ReviewTile is TileCount - 1 and RunTile
// sends that index to RunReview before its screen field is ever read.
const TileSpec Tiles[FormMain::TileCount] = {
    {"单词初识", "tile_study", {56, 104}, {72, 192}, Screen::Study},
    {"单词列表", "tile_cards", {224, 104}, {240, 192}, Screen::CardList},
    {"单词闯关", "tile_games", {392, 104}, {408, 192}, Screen::Games},
    {"选择教程", "tile_courses", {56, 248}, {72, 336}, Screen::WordBankEditor},
    {"学习记录", "tile_records", {224, 248}, {240, 336}, Screen::Records},
    {"查看帮助", "tile_help", {392, 248}, {408, 336}, Screen::Help},
    {"退出程序", "tile_exit", {560, 248}, {576, 336}, Screen::Exit},
    // The review plays a unit of due words in the study screen.
    {"今日复习", "tile_review", {560, 104}, {576, 192}, Screen::Study},
};
// Valid only while the review spec is the last element of Tiles.
constexpr int ReviewTile = FormMain::TileCount - 1;
const QSize PanelSize(689, 481);
// The window's outer size is 833 × 613; this is its client area inside a common frame.
const QSize ClientSize(825, 583);

} // namespace

FormMain::FormMain(Navigator& navigator, QWidget* parent)
    : QWidget(parent), navigator(navigator), panel(new QWidget(this)), titleBar(new BookUnitTitleCtl(panel)),
      lblVersion(MakeTextLabel(panel, QString(), Fonts::SimSun(), 10.5, Palette::Green())) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(Titles::MainMenu());
    setWindowIcon(QIcon(Artwork::Render(QStringLiteral("app_icon"), QSize(64, 64))));
    setFixedSize(ClientSize);
    setStyleSheet(QStringLiteral("FormMain { background: %1; }").arg(Palette::Silver()));
    setAttribute(Qt::WA_StyledBackground);
    panel->setFixedSize(PanelSize);
    panel->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::Panel()));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The corner radius comes from the panel width: 689 / 60 = 11.48, rounded to 11.
    ClipToRoundedRect(*panel, qRound(PanelSize.width() / 60.0));
    panel->hide();
    titleBar->setGeometry(24, 16, 641, 49);
    connect(titleBar, &BookUnitTitleCtl::Click, this, [this] { this->navigator.Open(Screen::WordBankEditor, *this); });

    // Captions get their text and tiles their pictures only in Startup, so before that the panel
    // holds blank widgets.
    for (int i = 0; i < TileCount; ++i) {
        auto* tile = new ShapeCtl(panel);
        tile->setGeometry(QRect(Tiles[i].tile, QSize(80, 80)));
        SetHandCursor(tile);
        // i is captured by value, so each tile's Click runs its own entry.
        connect(tile, &ShapeCtl::Click, this, [this, i] { RunTile(i); });
        // The filter gives tiles hover highlighting only; their clicks arrive through the Click
        // signal above.
        tile->installEventFilter(this);
        tiles[i] = tile;
        auto* caption = MakeTextLabel(panel, QString(), Fonts::SimSun(), 10.5, Palette::Black());
        caption->move(Tiles[i].captionAt);
        // Mouse tracking lets MouseMove reach the filter without a button held, so hovering a
        // caption highlights it.
        caption->setMouseTracking(true);
        SetHandCursor(caption);
        caption->installEventFilter(this);
        captions[i] = caption;
    }
    lblVersion->move(64, 400);
    // The version label becomes clickable in eventFilter only while its text offers an update.
    lblVersion->installEventFilter(this);
    // The server's answer to the version request made in LayOut can arrive later and replaces the
    // local text.
    connect(&OnlineServices::Update(), &ClassUpdate::VersionTextChanged, this, &FormMain::ShowVersionText);
}

// Once this has succeeded, later calls return true at once.
bool FormMain::Startup() {
    if (bLoaded)
        return true;
    DataPaths::InitDataPaths();
    const QString linked = DataPaths::LinkedFolder();
    // A non-empty linked folder ends start-up with a critical message before anything is loaded.
    if (!linked.isEmpty()) {
        ModuleAPI::MsgBox(DataPaths::LinkedFolderMessage(linked), Platform::Buttons::Ok, Platform::Icon::Critical);
        return false;
    }
    // bLoaded is set before sign-in and loading, so closeEvent also checks
    // ModuleDB2::TheDictionary before asking and saving.
    bLoaded = true;
    for (int i = 0; i < TileCount; ++i) {
        captions[i]->setText(QString::fromUtf8(Tiles[i].caption));
        captions[i]->adjustSize();
    }
    ProgramData::PrepareSignIn();
    {
        // The login dialog is scoped so it is destroyed before loading starts; a negative learner
        // index means no learner was chosen.
        FormLogin login;
        ModuleAPI::ThePlatform().ExecModal(login);
        if (login.ChosenLearner() < 0)
            return false;
    }
    if (!ProgramData::LoadProgramData(navigator))
        return false;
    for (int i = 0; i < TileCount; ++i)
        tiles[i]->SetNewPic(Artwork::Render(QString::fromLatin1(Tiles[i].picture), QSize(80, 80)));
    LayOut();
    return true;
}

// Re-centres the panel, refreshes the title bar, resets the current word index to 0, shows the
// panel, updates the review count and shows the local version, then asks the server for the
// current version.
void FormMain::LayOut() {
    // With the fixed sizes this gives (825 - 689) / 2 = 68 and (583 - 481) / 2 = 51.
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    titleBar->SetCurrCaption();
    ModuleDB2::CurrWordIndex = 0;
    panel->show();
    ShowReviewCaption();
    ShowVersionText(ClassUpdate::LocalVersionText());
    OnlineServices::Update().RequestUpdateVersion(OnlineServices::PHP());
}

void FormMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CenterOnScreen(*this);
    // Before Startup has passed its checks the panel stays hidden, because LayOut is skipped.
    if (bLoaded)
        LayOut();
}

void FormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
}

void FormMain::RefreshTitleBar() {
    titleBar->SetCurrCaption();
}

void FormMain::RunTile(int tile) {
    if (tile == ReviewTile)
        return RunReview();
    navigator.Open(Tiles[tile].screen, *this);
}

void FormMain::ShowReviewCaption() {
    const TodaysReview& review = TodaysReview::ForLearner();
    QLabel* caption = captions[ReviewTile];
    // The count appears only when at least one word is due.
    caption->setText(review.DueToday() > 0 ? QStringLiteral("今日复习 %1").arg(review.DueToday())
                                           : QStringLiteral("今日复习"));
    caption->adjustSize();
    // Centred under its tile, as the four-character captions are, however long the count.
    caption->move(Tiles[ReviewTile].tile.x() + (tiles[ReviewTile]->width() - caption->width()) / 2,
                  Tiles[ReviewTile].captionAt.y());
}

// Steps in order: stop with a message when nothing is due or Prepare gives a reason; take the
// review words; open the study screen; open the games if any of those words are still unanswered
// today; switch back to the learner's last unit; lay out again.
void FormMain::RunReview() {
    const TodaysReview& review = TodaysReview::ForLearner();
    const QString none = review.NothingDueText();
    if (!none.isEmpty()) {
        ModuleAPI::MsgBox(none, Platform::Buttons::Ok, Platform::Icon::Information, QStringLiteral("今日复习"));
        return;
    }
    QString why;
    if (!review.Prepare(why)) {
        ModuleAPI::MsgBox(why, Platform::Buttons::Ok, Platform::Icon::Information, QStringLiteral("今日复习"));
        return;
    }
    // The words are read from the current unit before the study screen opens, so the later check
    // asks about exactly the words shown.
    const QStringList words = ReviewWords();
    navigator.Open(Screen::Study, *this);
    // Seeing the words is not yet reviewing them: the games ask for those not answered since.
    if (!TodaysReview::ForLearner().NotAnsweredToday(words).isEmpty())
        navigator.Open(Screen::Games, *this);
    // The learner comes back to the unit they were on, not to the review.
    if (ClassUser* user = ModuleDB2::CurrUser)
        ModuleDB2::TheWordBank->Set_SeriesBookUnit(user->nLastSeries, ModuleDB2::CurrSeries, user->nLastBook,
                                                   ModuleDB2::CurrBook, user->nLastUnit, ModuleDB2::CurrUnit);
    // LayOut also refreshes the review count and resets the word index after the unit switch.
    LayOut();
}

QStringList FormMain::ReviewWords() {
    QStringList words;
    CWord* word = nullptr;
    // IDs are walked from 0 until GetWordByID fails; with no current unit the list is empty.
    for (qint32 i = 0; ModuleDB2::CurrUnit && ModuleDB2::CurrUnit->GetWordByID(i, word); ++i)
        words << word->English;
    return words;
}

// Nothing clears the highlight when the pointer leaves, so a caption stays red until another tile
// is entered.
void FormMain::HoverTile(int tile) {
    for (int i = 0; i < TileCount; ++i) {
        if (i == tile)
            SetTextColour(captions[i], Palette::Red());
        else
            SetTextColour(captions[i], Palette::Black());
    }
}

// Returns -1 for any other object, such as the version label.
int FormMain::TileOf(QObject* watched) const {
    for (int i = 0; i < TileCount; ++i) {
        if (watched == tiles[i] || watched == captions[i])
            return i;
    }
    return -1;
}

void FormMain::ShowVersionText(const QString& text) {
    lblVersion->setText(text);
    lblVersion->adjustSize();
}

// A minor update opens the update window over the application path; a major one only shows a
// message and opens the download page in the shell.
void FormMain::ClickVersion() {
    ClassUpdate& update = OnlineServices::Update();
    if (!update.IsMajorUpdate()) {
        FormUpdate window(update, DataPaths::AppPath, this);
        ModuleAPI::ThePlatform().ExecModal(window);
        return;
    }
    ModuleAPI::MsgBox(Titles::Program() + QStringLiteral("有重大更新，请到我们的官方网站下载更新程序安装！"));
    ModuleAPI::ThePlatform().OpenWithShell(UpdateServer::DownloadPage());
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    // When the label's text has no update offer, the release falls through to the default
    // handling.
    if (watched == lblVersion && event->type() == QEvent::MouseButtonRelease &&
        lblVersion->text().contains(QStringLiteral("更新"))) {
        ClickVersion();
        return true;
    }
    const int tile = TileOf(watched);
    if (tile >= 0 && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        HoverTile(tile);
    // Only captions are run here; tiles already run through their Click signal, so handling them
    // here too would run a tile twice.
    if (tile >= 0 && watched == captions[tile] && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunTile(tile);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FormMain::closeEvent(QCloseEvent* event) {
    if (!bLoaded || !ModuleDB2::TheDictionary) {
        event->accept();
        return;
    }
    // Any answer but Yes keeps the window open.
    if (ModuleAPI::MsgBox(QStringLiteral("真的要退出吗?"), Platform::Buttons::YesNo, Platform::Icon::Warning,
                          Titles::Program()) != Platform::Answer::Yes) {
        event->ignore();
        return;
    }
    panel->clearMask();
    // A failed save is reported, but the window still closes.
    if (!ProgramData::SaveProgramData())
        ModuleAPI::MsgBox(QStringLiteral("保存学习记录时出错，部分数据没有写入磁盘！"), Platform::Buttons::Ok,
                          Platform::Icon::Critical);
    event->accept();
}
