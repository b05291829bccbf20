/*
 * Shows the current unit's words as picture cards on a central area, one group at a time, under a
 * top bar of buttons, show boxes and group-size options. A size option writes
 * ModuleDB2::WordsPerGroup and calls InitWordPicList, which rebuilds the WordGroups split and
 * loads group 1. LoadPics deletes the previous cards and labels through UnloadOldPics and builds
 * new ones with AddCard. Cards and labels sit in two vectors at the same indices, and both the
 * card lambdas and eventFilter depend on that. Choosing a unit goes through the Navigator, whose
 * follow-up steps call back RefreshTitleBar and RestoreLastUnit.
 */
#include "screens/FormWordPicList.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "media/NewWordPicCtl.h"
#include "media/UserPictureMenu.h"
#include "model/CSeries.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "screens/Navigator.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/Artwork.h"
#include "widgets/RoundedClip.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"
#include "widgets/cTransPictureBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include <limits>

namespace {

// Both panels have fixed sizes and are centred horizontally by PlacePanels.
const QSize BarSize(1000, 73);
const QSize AreaSize(1000, 640);
// The four sizes, in the order of sizeOptions; the option at index 1, for 6 words, is clicked on
// the first show.
const qint16 GroupSizes[] = {4, 6, 9, 12};
// Indexes into showBoxes, in the order BuildTopBar creates the boxes.
enum ShowBox { Pictures, Words, Meanings };
// A phrase too long for its card at any size stops shrinking here.
constexpr qreal SmallestLabelPoints = 6;

QFont BoldSimSun(double points) {
    QFont font(Fonts::SimSun());
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

cTransPictureBox* MakeButton(QWidget* parent, const QString& art, const QRect& place, const QString& tip) {
    cTransPictureBox* button = cTransPictureBox::Button(parent, art, place);
    button->setToolTip(tip);
    return button;
}

// The box is placed at the given x on the bar's row at y 33 and starts ticked; NoFocus keeps
// keyboard focus off it.
QCheckBox* MakeShowBox(QWidget* parent, const QString& text, int left, const QString& colour) {
    auto* box = new QCheckBox(text, parent);
    box->setFont(BoldSimSun(10.5));
    // The bar's own background stays under the box: a transparent one would hide an unticked box.
    box->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    box->adjustSize();
    box->move(left, 33);
    box->setChecked(true);
    box->setFocusPolicy(Qt::NoFocus);
    SetHandCursor(box);
    return box;
}

} // namespace

FormWordPicList::FormWordPicList(Navigator& navigator, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool), navigator(navigator), picBottom(new QWidget(this)),
      picBase(new QWidget(this)),
      btnExit(MakeButton(picBottom, QStringLiteral("tool_back"), QRect(16, 24, 56, 40), QStringLiteral("返回主界面"))),
      btnNewWord(MakeButton(picBottom, QStringLiteral("tool_records"), QRect(656, 27, 48, 40), QStringLiteral("查看生词本"))),
      cmdPrevGroup(MakeButton(picBottom, QStringLiteral("tool_prev"), QRect(728, 32, 48, 34), QStringLiteral("上一组"))),
      cmdNextGroup(MakeButton(picBottom, QStringLiteral("tool_next"), QRect(936, 32, 48, 34), QStringLiteral("下一组"))),
      lblUnit(MakeTextLabel(picBottom, QString(), Fonts::SimSun(), 10.5, Palette::Maroon())),
      lblSectionNum(MakeTextLabel(picBottom, QString(), Fonts::SimSun(), 14.25, Palette::Green())) {
    setWindowTitle(QStringLiteral("单词列表"));
    setModal(true);
    // The window opens maximized; resizeEvent recentres the fixed-size panels whenever its size
    // changes.
    setWindowState(Qt::WindowMaximized);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("FormWordPicList { background: %1; }").arg(Palette::Silver()));
    picBottom->setFixedSize(BarSize);
    picBottom->setAttribute(Qt::WA_StyledBackground);
    picBottom->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::White()));
    picBase->setFixedSize(AreaSize);
    picBase->setAutoFillBackground(true);
    QPalette area = picBase->palette();
    // The artwork is rendered at AreaSize, the fixed size of picBase, so it fills the area without
    // scaling.
    area.setBrush(QPalette::Window, Artwork::Render(QStringLiteral("panel_background"), AreaSize));
    picBase->setPalette(area);
    BuildTopBar();
}

FormWordPicList::~FormWordPicList() {
    UnloadOldPics();
}

void FormWordPicList::BuildTopBar() {
    lblUnit->setFont(BoldSimSun(10.5));
    lblUnit->setToolTip(QStringLiteral("选择新的学习单元"));
    // A left-button release on the unit label reaches eventFilter, which calls ChooseUnit.
    lblUnit->installEventFilter(this);
    SetHandCursor(lblUnit);
    lblSectionNum->setFont(BoldSimSun(14.25));
    lblSectionNum->move(784, 36);
    showBoxes = {MakeShowBox(picBottom, QStringLiteral("图片"), 88, Palette::Maroon()),
                 MakeShowBox(picBottom, QStringLiteral("单词"), 168, Palette::Black()),
                 MakeShowBox(picBottom, QStringLiteral("中文"), 256, Palette::Ink())};
    for (QCheckBox* box : showBoxes)
        connect(box, &QCheckBox::clicked, this, [this] { LoadPics(currGroup); });
    auto* sizePanel = new QWidget(picBottom);
    sizePanel->setGeometry(336, 32, 305, 33);
    sizePanel->setAttribute(Qt::WA_StyledBackground);
    sizePanel->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(Palette::Grey(), Palette::White()));
    auto* caption = new QLabel(QStringLiteral("每组单词个数："), sizePanel);
    caption->move(6, 8);
    // The options start 6 px after the caption's hinted width, and each next one starts 4 px after
    // the previous one.
    int left = 6 + caption->sizeHint().width() + 6;
    for (int i = 0; i < 4; ++i) {
        const qint16 size = GroupSizes[i];
        auto* option = new QRadioButton(QStringLiteral("%1个").arg(size), sizePanel);
        option->setToolTip(QStringLiteral("每组显示%1个单词").arg(size));
        option->setFocusPolicy(Qt::NoFocus);
        option->adjustSize();
        option->move(left, 6);
        left += option->width() + 4;
        SetHandCursor(option);
        connect(option, &QRadioButton::clicked, this, [this, size] {
            // WordsPerGroup is written before InitWordPicList reads it.
            ModuleDB2::WordsPerGroup = size;
            InitWordPicList();
        });
        sizeOptions[i] = option;
    }
    connect(btnExit, &cTransPictureBox::Click, this, &QDialog::close);
    connect(cmdPrevGroup, &cTransPictureBox::Click, this, [this] { StepGroup(-1); });
    connect(cmdNextGroup, &cTransPictureBox::Click, this, [this] { StepGroup(1); });
}

void FormWordPicList::PlacePanels() {
    // Example: in a window 1280 px wide the panels start at x (1280 - 1000) / 2 = 140; the card
    // area sits at y 96, below the bar, which ends at 8 + 73 = 81.
    picBottom->move((width() - picBottom->width()) / 2, 8);
    picBase->move((width() - picBase->width()) / 2, 96);
}

void FormWordPicList::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlacePanels();
    // The bar's radius is 73 / 12 ≈ 6.08, rounded to 6; the area's is 1000 / 60 ≈ 16.67, rounded
    // to 17.
    ClipToRoundedRect(*picBottom, qRound(picBottom->height() / 12.0));
    ClipToRoundedRect(*picBase, qRound(picBase->width() / 60.0));
}

void FormWordPicList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The work area is filled on every show; what follows runs on the first show only.
    FillWorkArea(*this);
    if (opened)
        return;
    opened = true;
    if (ModuleDB2::CurrUnit)
        ModuleDB2::CurrUnit->SetCurrWord(0);
    for (QCheckBox* box : showBoxes)
        box->setChecked(true);
    SetUnitCaption(QStringLiteral(":"));
    // click() emits clicked, so the first show sets WordsPerGroup to 6 and loads group 1 whatever
    // value it held before.
    sizeOptions[1]->click();
}

void FormWordPicList::closeEvent(QCloseEvent* event) {
    // UnloadOldPics empties both vectors, so the destructor's call later finds nothing to delete a
    // second time.
    UnloadOldPics();
    QDialog::closeEvent(event);
}

void FormWordPicList::SetUnitCaption(const QString& separator) {
    // When any of series, book or unit is missing, the label keeps its old text.
    if (!ModuleDB2::CurrSeries || !ModuleDB2::CurrBook || !ModuleDB2::CurrUnit)
        return;
    lblUnit->setText(QStringLiteral("【") + ModuleDB2::CurrSeries->SeriesName + QStringLiteral("】") +
                     ModuleDB2::CurrBook->BookName + separator + ModuleDB2::CurrUnit->UnitName);
    lblUnit->adjustSize();
    // The label is centred in the bar at y 8.
    lblUnit->move((picBottom->width() - lblUnit->width()) / 2, 8);
}

void FormWordPicList::InitWordPicList() {
    const ClassUnit* unit = ModuleDB2::CurrUnit;
    if (!unit)
        return;
    // A WordsPerGroup that WordGroups does not accept falls back to 6 for the split.
    const qint16 size = WordGroups::IsGroupSize(ModuleDB2::WordsPerGroup) ? ModuleDB2::WordsPerGroup : 6;
    groups = WordGroups(unit->WordNum(), size);
    LoadPics(1);
}

void FormWordPicList::UnloadOldPics() {
    for (NewWordPicCtl* card : cards) {
        card->bUnloading = true;
        delete card;
    }
    for (QLabel* label : labels)
        delete label;
    cards.clear();
    labels.clear();
}

void FormWordPicList::LoadPics(qint32 group) {
    ClassUnit* unit = ModuleDB2::CurrUnit;
    if (!unit)
        return;
    // currGroup is set first, so a show box clicked later reloads this same group.
    currGroup = group;
    const qint32 size = groups.SizeOf(group);
    const qint32 first = groups.FirstWordOf(group);
    UnloadOldPics();
    const WordGroups::Layout& layout = WordGroups::LayoutOf(ModuleDB2::WordsPerGroup);
    // k runs from 1 to size and asks for word ID first + k - 1, so k = 1 is the group's first
    // word.
    for (int k = 1; k <= size; ++k) {
        CWord* word = nullptr;
        // The result is ignored: when no word is found, word stays null and AddCard still places
        // an empty card and label.
        unit->GetWordByID(first + k - 1, word);
        AddCard(k, word, layout);
    }
    lblSectionNum->setText(QStringLiteral("第%1组 / 共%2组").arg(currGroup).arg(groups.GroupCount()));
    lblSectionNum->adjustSize();
    // The buttons are disabled at both ends of the range; StepGroup checks the range as well.
    cmdPrevGroup->setEnabled(currGroup != 1);
    cmdNextGroup->setEnabled(currGroup != groups.GroupCount());
}

// k is the 1-based slot given to CardPlace; the vector index is taken separately from the vector's
// size.
void FormWordPicList::AddCard(int k, CWord* word, const WordGroups::Layout& layout) {
    auto* card = new NewWordPicCtl(picBase);
    card->setGeometry(QRect(WordGroups::CardPlace(layout, k), QSize(layout.cardWidth, layout.cardHeight)));
    QLabel* label = MakeTextLabel(picBase, QString(), Fonts::MsSansSerif(), layout.labelPoints, Palette::Maroon());
    // The size before push_back is the index the card and its label get in both vectors, and the
    // lambdas capture it.
    const int index = static_cast<int>(cards.size());
    cards.push_back(card);
    labels.push_back(label);
    if (word) {
        card->SetPicWord(word, false, showBoxes[Meanings]->isChecked());
        label->setText(word->UserEn);
    }
    // The card's width is the limit, there is no height limit, and the font does not shrink below
    // SmallestLabelPoints.
    ShrinkToFit(label, layout.labelPoints, card->width(), std::numeric_limits<qreal>::max(), SmallestLabelPoints);
    // The label is centred under the card, with a gap of half its own height; example: a card at y
    // 100 and 150 high with a label 20 high puts the label's top at 260.
    label->move(card->x() + card->width() / 2 - label->width() / 2, card->y() + card->height() + label->height() / 2);
    // A hidden card still exists, so a click on its label can show it.
    card->setVisible(showBoxes[Pictures]->isChecked());
    label->setVisible(showBoxes[Words]->isChecked());
    label->installEventFilter(this);
    SetHandCursor(label);
    connect(card, &NewWordPicCtl::Click, this, [this, index] {
        // A card click shows its label even when the words box is unticked, then reads the word.
        labels[index]->show();
        cards[index]->ReadMe(1);
    });
    connect(card, &NewWordPicCtl::MouseDown, this, [this, index](int button, int, double x, double y) {
        // The right-button menu opens only for a card that holds a word.
        if (button == Qt::RightButton && cards[index]->myWord)
            UserPictureMenu::Show(*cards[index], cards[index]->myWord,
                                  cards[index]->mapToGlobal(QPointF(x, y)).toPoint());
    });
}

void FormWordPicList::StepGroup(int step) {
    const qint32 target = currGroup + step;
    // Example: on group 1, step -1 gives target 0, so the message shows and nothing is reloaded.
    if (target < 1 || target > groups.GroupCount()) {
        ModuleAPI::MsgBox(QStringLiteral("没有了！"), Platform::Buttons::Ok, Platform::Icon::Information);
        return;
    }
    LoadPics(target);
}

void FormWordPicList::RefreshTitleBar() {
    SetUnitCaption(QStringLiteral(": "));
}

void FormWordPicList::RestoreLastUnit() {
    ClassUser* user = ModuleDB2::CurrUser;
    // When there is no learner or word bank, or the last series, book and unit cannot be set, the
    // word bank editor is opened with no follow-up steps; the unit is reset and reloaded
    // afterwards in every case.
    if (!user || !ModuleDB2::TheWordBank ||
        !ModuleDB2::TheWordBank->Set_SeriesBookUnit(user->nLastSeries, ModuleDB2::CurrSeries, user->nLastBook,
                                                    ModuleDB2::CurrBook, user->nLastUnit, ModuleDB2::CurrUnit))
        navigator.Open(Screen::WordBankEditor);
    if (ModuleDB2::CurrUnit)
        ModuleDB2::CurrUnit->SetCurrWord(0);
    InitWordPicList();
}

void FormWordPicList::ChooseUnit() {
    // Until the course chooser is there, what follows it still runs: the unit is restored.
    if (!navigator.Open(Screen::WordBankEditor, *this)) {
        RefreshTitleBar();
        RestoreLastUnit();
    }
}

bool FormWordPicList::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts as a click; every other event goes on to QDialog.
    const bool leftClick = event->type() == QEvent::MouseButtonRelease &&
                           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (leftClick && watched == lblUnit) {
        ChooseUnit();
        return true;
    }
    // Label k belongs to card k, so a click on a label shows and reads the card at the same index.
    for (size_t k = 0; leftClick && k < labels.size(); ++k) {
        if (watched == labels[k]) {
            cards[k]->show();
            cards[k]->ReadMe(1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
