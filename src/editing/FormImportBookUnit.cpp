/*
 * Lets the learner build a custom textbook for one course from typed or loaded text, and save it
 * once the text passes a check. LoadFile fills the name and word boxes from a file. CheckFormat
 * validates the name, runs the text through a scratch ClassBook, and on success normalizes the
 * text and enables saving. Save checks the name again and hands the text to the course. Any edit
 * of the word box disables saving, so a changed text must be checked again; tSeries must be set
 * before showing, or the window closes itself.
 */
#include "editing/FormImportBookUnit.h"

#include "core/DataPaths.h"
#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "editing/FormErrTip.h"
#include "model/CSeries.h"
#include "model/ClassBook.h"
#include "model/WordBankText.h"
#include "screens/HelpFile.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/TextLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using ModulePubFunc::CleanText;

namespace {

// Prefix that marks custom names; NameFormed adds it to the textbook name unless the course name
// already starts with it.
const QString Marker = QStringLiteral("<自定义>");
const QString Title = QStringLiteral("导入自定义教材");
const QRect HelpArea(472, 32, 417, 385);
// Help text shown beside the boxes, one entry per line, joined with line breaks in the
// constructor.
const char* const HelpLines[] = {
    "自定义教材功能帮助您自由组合需要学习的内容，",
    "按要求添加的任何单词都与系统中已有的单词",
    "同样具有精美的图片和纯正的语音材料。",
    "",
    "自定义教材文件必须满足规定的格式要求：",
    "",
    "1. 词库文件必须是文本文件(.txt文件)。",
    "2. 词库文件名就是要导入的教材名称。",
    "3. 文件内容包括单元名称和每单元的单词。",
    "4. 单元名称前加一个 # 号进行区分。",
    "5. 单元名称后输入本单元的单词，每行一个。",
    "6. 单词不需要输入中文解释，程序会自动添加中文解释。 ",
    "7. 特殊的单词或词组也可以输入简洁的中文解释便于学习。",
    " 格式为：英文单词和中文解释之间用 # 分隔开",
    " 如果一个单词有多个中文意思，用分号 ; 隔开。",
    " 示例： ",
    "bear # n.熊;v.忍受",
    "apple ",
    "bike # n.自行车",
};

QFont FontOf(const QString& family, qreal points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text, parent);
    // Enter in a list or a text box must not press a button.
    button->setAutoDefault(false);
    button->setFont(FontOf(Fonts::SimHei(), 9.75));
    button->setGeometry(place);
    return button;
}

QLabel* MakeCaption(QWidget* parent, const QString& text, const QPoint& at) {
    auto* label = new QLabel(text, parent);
    label->setFont(FontOf(Fonts::MsSansSerif(), 8.25));
    label->adjustSize();
    label->move(at);
    return label;
}

// Every message of this window carries the same title, and Ok is the default button set.
void Message(const QString& text, Platform::Icon icon, Platform::Buttons buttons = Platform::Buttons::Ok) {
    ModuleAPI::MsgBox(text, buttons, icon, Title);
}

} // namespace

FormImportBookUnit::FormImportBookUnit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      lblSeries(MakeTextLabel(this, QString(), Fonts::YouYuan(), 14.25, QStringLiteral("#C000C0"))),
      lblHelp(MakeTextLabel(this, QString(), Fonts::MsSansSerif(), 12, Palette::Green())),
      txtBookName(new QLineEdit(this)), txtWord(new QPlainTextEdit(this)),
      cmdLoad(MakeButton(this, QStringLiteral("1.打开文件"), QRect(16, 432, 161, 41))),
      btnCheck(MakeButton(this, QStringLiteral("2.检查格式"), QRect(208, 432, 105, 41))),
      cmdSave(MakeButton(this, QStringLiteral("3.保存词库"), QRect(352, 432, 105, 41))),
      cmdHelp(MakeButton(this, QStringLiteral("帮助"), QRect(776, 432, 97, 41))) {
    setWindowTitle(Title);
    setModal(true);
    setFixedSize(889, 487);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("FormImportBookUnit { background: %1; }").arg(Palette::Panel()));
    lblSeries->move(16, 8);
    MakeCaption(this, QStringLiteral("自定义教材名称："), {16, 40});
    MakeCaption(this, QStringLiteral("单元名称和单词："), {16, 96});
    txtBookName->setFont(FontOf(Fonts::YouYuan(), 12));
    txtBookName->setGeometry(16, 64, 441, 25);
    txtWord->setFont(FontOf(Fonts::YouYuan(), 12));
    txtWord->setGeometry(16, 120, 441, 297);
    txtWord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtWord->installEventFilter(this);
    QStringList help;
    for (const char* line : HelpLines)
        help << QString::fromUtf8(line);
    lblHelp->setText(help.join(QLatin1Char('\n')));
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The substitute font runs taller than the one the layout was made for: no line may be cut.
    ShrinkToFit(lblHelp, 12, HelpArea.width(), HelpArea.height(), 6);
    lblHelp->move(HelpArea.topLeft());
    cmdSave->setEnabled(false);
    // Any change to the word text, including the normalized text CheckFormat puts back, turns
    // saving off until the next passing check.
    connect(txtWord, &QPlainTextEdit::textChanged, this, [this] { cmdSave->setEnabled(false); });
    connect(cmdLoad, &QPushButton::clicked, this, &FormImportBookUnit::LoadFile);
    connect(btnCheck, &QPushButton::clicked, this, &FormImportBookUnit::CheckFormat);
    connect(cmdSave, &QPushButton::clicked, this, &FormImportBookUnit::Save);
    connect(cmdHelp, &QPushButton::clicked, this, &OpenHelpFile);
}

void FormImportBookUnit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centered on the parent's top-level window rather than on the parent widget, which may be
    // only part of it.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    else
        CenterOnScreen(*this);
    // Without a course there is nothing to import into. The reject is queued with a zero timer, so
    // it runs from the event loop after showing has finished rather than inside this handler.
    if (!tSeries) {
        Message(QStringLiteral("请先选择一个教程"), Platform::Icon::Critical);
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    lblSeries->setText(QStringLiteral("所属教程系列：") + tSeries->SeriesName);
    lblSeries->adjustSize();
}

void FormImportBookUnit::LoadFile() {
    QString title = QStringLiteral("打开自定义词库");
    const QString path = ModuleAPI::ShowOpenFileDialog(title, DataPaths::DataPath(QStringLiteral("/sample/")), QString());
    QStringList lines;
    // A cancelled dialog or an unreadable file leaves both boxes as they were.
    if (path.isEmpty() || !ModuleCrpt::ReadForeignTextLines(path, lines))
        return;
    // A name shorter than its extension is kept whole.
    txtBookName->setText(title.size() >= 4 ? title.left(title.size() - 4) : title);
    QString text;
    for (const QString& line : lines)
        text += CleanText(line) + QStringLiteral("\r\n");
    txtWord->setPlainText(text);
}

// Example: in a course named "<自定义>Mine" the name "Verbs" stays "Verbs"; in any course not
// starting with the marker it becomes "<自定义>Verbs". A null tSeries counts as a course without the
// marker.
QString FormImportBookUnit::NameFormed() const {
    const QString name = CleanText(txtBookName->text());
    const bool customCourse = tSeries && tSeries->SeriesName.left(Marker.size()) == Marker;
    return customCourse ? name : Marker + name;
}

bool FormImportBookUnit::NameRefused() {
    // The formed name, marker included, is what gets checked, since that is the name that will be
    // stored.
    const QString problem = WordBankText::NameProblem(NameFormed());
    if (!problem.isEmpty())
        Message(problem, Platform::Icon::Critical);
    return !problem.isEmpty();
}

bool FormImportBookUnit::NameTaken(const QString& name) const {
    // Compares exactly against each existing textbook name of the course; with no course, a name
    // is never taken.
    for (qint32 b = 0; tSeries && b < tSeries->BookNum(); ++b) {
        if (tSeries->BookName(b) == name)
            return true;
    }
    return false;
}

bool FormImportBookUnit::CheckFormat() {
    const QString name = CleanText(txtBookName->text());
    if (name.isEmpty()) {
        Message(QStringLiteral("教材名称不能为空"), Platform::Icon::Critical);
        txtBookName->setFocus();
        return false;
    }
    // Any name containing the marker's inner word is refused, so a typed marker cannot double the
    // one NameFormed adds.
    if (name.contains(QStringLiteral("自定义"))) {
        Message(QStringLiteral("教材名称不能出现<自定义>这样的词语！"), Platform::Icon::Critical);
        return false;
    }
    if (NameRefused())
        return false;
    if (NameTaken(NameFormed())) {
        Message(QStringLiteral("教材名称已存在，请修改教材名称！"), Platform::Icon::Critical, Platform::Buttons::OkCancel);
        return false;
    }
    // The text is checked on a throwaway textbook, so a failing check changes nothing in the
    // course; normalized and report are its outputs.
    ClassBook scratch;
    QString normalized;
    QString report;
    if (!scratch.CheckChineseForBook(txtWord->toPlainText(), normalized, report)) {
        FormErrTip tip(this);
        tip.SetText(report);
        // The report's unknown words may be added to the user dictionary from the tip, but this
        // check still fails and must be run again afterwards.
        tip.OfferNewWords(report);
        ModuleAPI::ThePlatform().ExecModal(tip);
        return false;
    }
    // Putting the normalized text back fires textChanged, which disables saving, so enabling must
    // come after this line.
    txtWord->setPlainText(normalized);
    Message(QStringLiteral("词库格式符合要求，可以保存词库！"), Platform::Icon::Information);
    cmdSave->setEnabled(true);
    cmdSave->setFocus();
    return true;
}

// Only edits to the word box disable saving, so the name may have changed since the check; empty,
// refused and taken names are tested again here.
void FormImportBookUnit::Save() {
    const QString name = NameFormed();
    // An emptied name box after a passing check would make a textbook without a name.
    if (CleanText(txtBookName->text()).isEmpty())
        return Message(QStringLiteral("教材名称不能为空"), Platform::Icon::Critical);
    if (NameRefused())
        return;
    if (NameTaken(name))
        return Message(QStringLiteral("教材名称已存在，请修改教材名称！"), Platform::Icon::Critical,
                       Platform::Buttons::OkCancel);
    // The course may still refuse the import, and the message names clashing unit names as a
    // possible cause; only success closes the window as accepted.
    if (!tSeries || !tSeries->ImportUserWordBook(name, txtWord->toPlainText().trimmed()))
        return Message(QStringLiteral("自定义教材导入失败！可能的原因是新添加的单元名称与已有的单元名称冲突！"),
                       Platform::Icon::Critical);
    Message(QStringLiteral("自定义教材导入成功！"), Platform::Icon::Information);
    accept();
}

bool FormImportBookUnit::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the key before the box does and returns the base result, so the key is not
    // consumed.
    if (watched == txtWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The line break still goes in afterwards, and disables saving again.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            CheckFormat();
    }
    return QDialog::eventFilter(watched, event);
}
