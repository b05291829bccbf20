#include "screens/FormMain.h"

#include "core/ModuleAPI.h"
#include "core/ModuleDB2.h"
#include "core/ProgramData.h"
#include "model/CWordBank.h"
#include "online/ClassUpdate.h"
#include "screens/Artwork.h"
#include "screens/BookUnitTitleCtl.h"
#include "screens/FormLogin.h"
#include "screens/FormPellimor.h"
#include "screens/SetHandCursor.h"
#include "screens/ShapeCtl.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/RoundedClip.h"
#include "widgets/TextLabel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

struct TileSpec {
    const char* caption;
    const char* picture;
    QPoint tile;
    QPoint captionAt;
};

const TileSpec Tiles[FormMain::TileCount] = {
    {"单词初识", "tile_study", {56, 104}, {72, 192}},
    {"单词列表", "tile_cards", {224, 104}, {240, 192}},
    {"单词闯关", "tile_games", {392, 104}, {408, 192}},
    {"选择教程", "tile_courses", {56, 248}, {72, 336}},
    {"学习记录", "tile_records", {224, 248}, {240, 336}},
    {"查看帮助", "tile_help", {392, 248}, {408, 336}},
    {"退出程序", "tile_exit", {560, 248}, {576, 336}},
};

constexpr int StudyTile = 0;
constexpr int HelpTile = 5;
constexpr int ExitTile = 6;
const QSize PanelSize(689, 481);
// The window's outer size is 833 × 613; this is its client area inside a common frame.
const QSize ClientSize(825, 583);

} // namespace

FormMain::FormMain(QWidget* parent)
    : QWidget(parent), panel(new QWidget(this)), titleBar(new BookUnitTitleCtl(panel)),
      lblVersion(MakeTextLabel(panel, QString(), QStringLiteral("宋体"), 10.5, QStringLiteral("#008000"))) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Tovanu 12"));
    setWindowIcon(QIcon(Artwork::Render(QStringLiteral("app_icon"), QSize(64, 64))));
    setFixedSize(ClientSize);
    setStyleSheet(QStringLiteral("FormMain { background: #C0C0C0; }"));
    setAttribute(Qt::WA_StyledBackground);
    panel->setFixedSize(PanelSize);
    panel->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    panel->setAttribute(Qt::WA_StyledBackground);
    ClipToRoundedRect(*panel, qRound(PanelSize.width() / 60.0));
    panel->hide();
    titleBar->setGeometry(24, 16, 641, 49);
    connect(titleBar, &BookUnitTitleCtl::Click, this, [this] { RunTile(3); });

    for (int i = 0; i < TileCount; ++i) {
        auto* tile = new ShapeCtl(panel);
        tile->setGeometry(QRect(Tiles[i].tile, QSize(80, 80)));
        SetHandCursor(tile);
        connect(tile, &ShapeCtl::Click, this, [this, i] { RunTile(i); });
        tile->installEventFilter(this);
        tiles[i] = tile;
        auto* caption = MakeTextLabel(panel, QString(), QStringLiteral("宋体"), 10.5, QStringLiteral("black"));
        caption->move(Tiles[i].captionAt);
        caption->setMouseTracking(true);
        SetHandCursor(caption);
        caption->installEventFilter(this);
        captions[i] = caption;
    }
    lblVersion->move(64, 400);
}

bool FormMain::Startup() {
    if (bLoaded)
        return true;
    ModuleDB2::InitDataPaths();
    bLoaded = true;
    for (int i = 0; i < TileCount; ++i) {
        captions[i]->setText(QString::fromUtf8(Tiles[i].caption));
        captions[i]->adjustSize();
    }
    ModuleDB2::SetFreshCurrUser();
    {
        FormLogin login;
        ModuleAPI::ThePlatform().ExecModal(login);
        if (login.ChosenLearner() < 0)
            return false;
    }
    if (!ModuleDB2::LoadProgramData())
        return false;
    for (int i = 0; i < TileCount; ++i)
        tiles[i]->SetNewPic(Artwork::Render(QString::fromLatin1(Tiles[i].picture), QSize(80, 80)));
    LayOut();
    return true;
}

void FormMain::LayOut() {
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    titleBar->SetCurrCaption();
    ModuleDB2::CurrWordIndex = 0;
    panel->show();
    lblVersion->setText(QStringLiteral("当前版本:") + ClassUpdate::GetLocalVersion());
    lblVersion->adjustSize();
}

void FormMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CenterOnScreen(*this);
    if (bLoaded)
        LayOut();
}

void FormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
}

void FormMain::OpenStudyScreen() {
    FormPellimor study(this);
    ModuleAPI::ThePlatform().ExecModal(study);
    titleBar->SetCurrCaption();
}

void FormMain::RunTile(int tile) {
    if (tile == StudyTile)
        OpenStudyScreen();
    else if (tile == HelpTile)
        ModuleAPI::OpenWithShell(ModuleAPI::HelpFilePath());
    else if (tile == ExitTile)
        close();
    else
        emit TileActivated(tile);
}

void FormMain::HoverTile(int tile) {
    for (int i = 0; i < TileCount; ++i) {
        if (i == tile)
            SetTextColour(captions[i], QStringLiteral("#FF0000"));
        else
            SetTextColour(captions[i], QStringLiteral("black"));
    }
}

int FormMain::TileOf(QObject* watched) const {
    for (int i = 0; i < TileCount; ++i) {
        if (watched == tiles[i] || watched == captions[i])
            return i;
    }
    return -1;
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    const int tile = TileOf(watched);
    if (tile >= 0 && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        HoverTile(tile);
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
    if (ModuleAPI::MsgBox(QStringLiteral("真的要退出吗?"), Platform::Buttons::YesNo, Platform::Icon::Warning,
                          QStringLiteral("Tovanu")) != Platform::Answer::Yes) {
        event->ignore();
        return;
    }
    panel->clearMask();
    if (!ModuleDB2::SaveProgramData())
        ModuleAPI::MsgBox(QStringLiteral("保存学习记录时出错，部分数据没有写入磁盘！"), Platform::Buttons::Ok,
                          Platform::Icon::Critical);
    event->accept();
}
