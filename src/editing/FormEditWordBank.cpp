/*
 * Runs the modal, frameless word bank editor, made of three lists (course, textbook, unit) and a
 * word box. Selecting a row refills the lists to its right and points series, book and unit at the
 * model objects. Every selection change first passes through LeaveUnitKeepingWords, so edited
 * words are either saved or the old selection is restored. Right-clicking a list's viewport opens
 * a menu that adds, renames, deletes or imports, with name checks and typed confirmation codes. OK
 * commits the selection to ModuleDB2's current pointers and the user's last position. Cancel or
 * Esc restores a valid current selection if a deletion here removed it.
 */
#include "editing/FormEditWordBank.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/ModulePubFunc.h"
#include "editing/FormErrTip.h"
#include "editing/FormImportBookUnit.h"
#include "model/CSeries.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "model/WordBankText.h"
#include "screens/HelpFile.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/ElidingItemDelegate.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPushButton>

using ModulePubFunc::CleanText;

namespace {

// Prefix marking user-made names; IsCustom only tests that a name starts with it.
const QString Marker = QStringLiteral("<自定义>");
const QString CrLf = QStringLiteral("\r\n");
// Courses with IDs up to this value count as standard and cannot be deleted here.
constexpr qint16 LastStandardSeries = 2000;
// This course is never listed in the editor and never kept as its starting selection.
constexpr qint16 RecordSeries = 1000;

bool IsCustom(const QString& name) {
    return name.left(Marker.size()) == Marker;
}

QString WithoutSpaces(QString name) {
    // Only plain spaces are removed, so names that differ only in spaces clash in ListHas.
    return name.remove(QLatin1Char(' '));
}

void Error(const QString& text, const QString& title) {
    ModuleAPI::MsgBox(text, Platform::Buttons::Ok, Platform::Icon::Critical, title);
}

// Textbooks and units are known by position: those after a deleted one move down, and every
// learner's last position moves with them. A unit of -1 stands for a whole textbook.
void ShiftLearnerPositions(qint16 seriesID, qint32 deletedBook, qint32 deletedUnit) {
    // Example: deleting book 2 moves a learner at book 3 to book 2; a learner at book 2 itself
    // keeps 2. Deleting unit 1 moves a learner at unit 3 of the same book to unit 2. Learners in
    // other courses, and null entries, are skipped.
    for (const auto& learner : ModuleDB2::Learners) {
        if (!learner || learner->nLastSeries != seriesID)
            continue;
        if (deletedUnit < 0 && learner->nLastBook > deletedBook)
            --learner->nLastBook;
        else if (deletedUnit >= 0 && learner->nLastBook == deletedBook && learner->nLastUnit > deletedUnit)
            --learner->nLastUnit;
    }
}

// A name the word bank file would read as a structure line is refused, with why.
bool Refused(const QString& name, const QString& title) {
    // NameProblem gives an empty text when the name is acceptable.
    const QString problem = WordBankText::NameProblem(name);
    if (!problem.isEmpty())
        Error(problem, title);
    return !problem.isEmpty();
}

// The lines that hold something, cleaned: what a word list says, whatever its spacing.
QStringList FilledLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString cleaned = CleanText(line);
        // Lines that clean to nothing are dropped, so comparing two texts ignores them.
        if (!cleaned.isEmpty())
            lines << cleaned;
    }
    return lines;
}

bool ConfirmDropUnsavedWords() {
    // True only when the user answers Yes.
    return ModuleAPI::ThePlatform().MessageBox(
               QStringLiteral("单词列表的修改还没有保存（按回车键保存），取消后这些修改将会丢失！") + CrLf + CrLf +
                   QStringLiteral("您确定要放弃这些修改吗？"),
               Platform::Buttons::YesNo, Platform::Icon::Question, QStringLiteral("放弃修改")) == Platform::Answer::Yes;
}

QListWidget* MakeList(QWidget* parent, const QRect& place, const QString& background) {
    auto* list = new QListWidget(parent);
    list->setGeometry(place);
    QFont font(Fonts::YaHei());
    font.setPointSizeF(12);
    list->setFont(font);
    // An empty background leaves the default style.
    if (!background.isEmpty())
        list->setStyleSheet(QStringLiteral("QListWidget { background: %1; }").arg(background));
    // A long name ends in "…" with its tooltip, rather than running under the list's edge.
    list->setItemDelegate(new ElidingItemDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text, parent);
    // Enter in a list or a text box must not press a button.
    button->setAutoDefault(false);
    QFont font(Fonts::YouYuan());
    font.setPointSizeF(14.25);
    button->setFont(font);
    button->setGeometry(place);
    return button;
}

} // namespace

FormEditWordBank::FormEditWordBank(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool),
      lstSeries(MakeList(this, QRect(8, 8, 201, 380), QString())),
      lstBook(MakeList(this, QRect(216, 8, 121, 380), Palette::Lavender())),
      lstUnit(MakeList(this, QRect(344, 8, 177, 380), QStringLiteral("#FFE0C0"))),
      lblEditWord(MakeTextLabel(this, QStringLiteral("小提示：点击这里可以编辑单词列表喔！！！"), Fonts::SimSun(), 9,
                                Palette::DarkRed())),
      txtWord(new QPlainTextEdit(this)), cmdHelp(MakeButton(this, QStringLiteral("帮助"), QRect(488, 408, 113, 37))),
      btnCancel(MakeButton(this, QStringLiteral("取消"), QRect(616, 408, 113, 37))),
      btnOK(MakeButton(this, QStringLiteral("确定"), QRect(744, 408, 97, 37))) {
    // Every widget is created in the initializer list at a fixed place inside the 865×455 window,
    // as a child of the dialog.
    setModal(true);
    setFixedSize(865, 455);
    lblEditWord->adjustSize();
    lblEditWord->move(528, 8);
    // The label stays hidden until a unit is selected.
    lblEditWord->hide();
    SetHandCursor(lblEditWord);
    SetHandCursor(btnOK);
    txtWord->setGeometry(528, 32, 329, 356);
    QFont wordFont(Fonts::YouYuan());
    wordFont.setPointSizeF(12);
    txtWord->setFont(wordFont);
    txtWord->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; }").arg(Palette::Panel()));
    txtWord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The word box starts read-only; StartWordEditing unlocks it.
    txtWord->setReadOnly(true);
    // Mouse presses reach the viewports, not the list widgets, so the viewports are watched.
    // txtWord itself is watched for key presses and the label for clicks.
    for (QWidget* watched : {static_cast<QWidget*>(lstSeries->viewport()), static_cast<QWidget*>(lstBook->viewport()),
                             static_cast<QWidget*>(lstUnit->viewport()), static_cast<QWidget*>(txtWord->viewport()),
                             static_cast<QWidget*>(txtWord), static_cast<QWidget*>(lblEditWord)})
        watched->installEventFilter(this);
    // currentRowChanged also fires on clear() and setCurrentRow, so changing one list cascades
    // through the selectors of the lists to its right.
    connect(lstSeries, &QListWidget::currentRowChanged, this, &FormEditWordBank::SelectSeries);
    connect(lstBook, &QListWidget::currentRowChanged, this, &FormEditWordBank::SelectBook);
    connect(lstUnit, &QListWidget::currentRowChanged, this, &FormEditWordBank::SelectUnit);
    connect(cmdHelp, &QPushButton::clicked, this, &OpenHelpFile);
    connect(btnOK, &QPushButton::clicked, this, &FormEditWordBank::Accept);
    connect(btnCancel, &QPushButton::clicked, this, &FormEditWordBank::reject);
}

void FormEditWordBank::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is re-centred on every show.
    CenterOnScreen(*this);
    // The lists are filled only on the first show; later shows keep whatever the user selected.
    if (opened)
        return;
    opened = true;
    // The program's current selection is read before the lists change and serves as the starting
    // selection.
    CSeries* current = ModuleDB2::CurrSeries;
    const ClassBook* currentBook = ModuleDB2::CurrBook;
    const ClassUnit* currentUnit = ModuleDB2::CurrUnit;
    FillSeries();
    CSeries* firstCourse = nullptr;
    if (!ModuleDB2::TheWordBank || !ModuleDB2::TheWordBank->GetSeriesByIndex(0, firstCourse)) {
        // With no course at all the editor stays open, so that the user can add one.
        ModuleAPI::MsgBox(QStringLiteral("ERR 0012"));
        return;
    }
    // A missing current course, or the record course (which is not listed), falls back to row 0
    // with no textbook or unit.
    if (!current || current->SeriesID == RecordSeries) {
        current = nullptr;
        currentBook = nullptr;
        currentUnit = nullptr;
    }
    // Items carry course IDs, so the row is found by ID; it stays 0 if no item matches.
    int row = 0;
    for (int i = 0; current && i < lstSeries->count(); ++i) {
        if (lstSeries->item(i)->data(Qt::UserRole).toInt() == current->SeriesID)
            row = i;
    }
    // Selecting the course runs SelectSeries, which selects textbook 0. The saved book and unit
    // rows then replace that when in range, since bookID and UnitID double as list rows.
    lstSeries->setCurrentRow(row);
    if (currentBook && currentBook->bookID >= 0 && currentBook->bookID < lstBook->count())
        lstBook->setCurrentRow(currentBook->bookID);
    if (currentUnit && currentUnit->UnitID >= 0 && currentUnit->UnitID < lstUnit->count())
        lstUnit->setCurrentRow(currentUnit->UnitID);
}

void FormEditWordBank::FillSeries() {
    lstSeries->clear();
    CWordBank* bank = ModuleDB2::TheWordBank.get();
    CSeries* course = nullptr;
    // Each item keeps its course ID in UserRole, because rows stop matching indexes once the
    // record course is skipped.
    for (qint32 i = 0; bank && bank->GetSeriesByIndex(i, course); ++i) {
        if (course->SeriesID == RecordSeries)
            continue;
        auto* item = new QListWidgetItem(course->SeriesName, lstSeries);
        item->setData(Qt::UserRole, course->SeriesID);
    }
}

bool FormEditWordBank::LeaveUnitKeepingWords() {
    // Leaving is allowed when nothing is unsaved or the save succeeds.
    if (!HasUnsavedWords() || SaveWordList())
        return true;
    // Otherwise all three lists are put back on series, book and unit with signals blocked, so the
    // restore does not re-enter the selectors. False tells the caller to drop the change. The
    // three are non-null here, because HasUnsavedWords needs a unit and a unit is only set under a
    // book and course.
    const QSignalBlocker seriesBlocker(lstSeries);
    const QSignalBlocker bookBlocker(lstBook);
    const QSignalBlocker unitBlocker(lstUnit);
    for (int i = 0; i < lstSeries->count(); ++i) {
        if (lstSeries->item(i)->data(Qt::UserRole).toInt() == series->SeriesID)
            lstSeries->setCurrentRow(i);
    }
    lstBook->setCurrentRow(book->bookID);
    lstUnit->setCurrentRow(unit->UnitID);
    return false;
}

void FormEditWordBank::SelectSeries(int row) {
    if (!LeaveUnitKeepingWords())
        return;
    lstBook->clear();
    lstUnit->clear();
    txtWord->clear();
    // Cleared first, so a failed lookup or a row of -1 (from clear()) leaves nothing selected.
    series = nullptr;
    book = nullptr;
    unit = nullptr;
    CWordBank* bank = ModuleDB2::TheWordBank.get();
    if (row < 0 || !bank || !bank->GetSeriesByID(static_cast<qint16>(lstSeries->item(row)->data(Qt::UserRole).toInt()), series))
        return;
    // A course reporting IsStored is loaded before its textbooks are read.
    if (series->IsStored())
        series->LoadStandardSeries();
    for (qint32 b = 0; b < series->BookNum(); ++b)
        lstBook->addItem(series->BookName(b));
    // Selecting row 0 runs SelectBook, which fills the units in turn.
    if (lstBook->count() > 0)
        lstBook->setCurrentRow(0);
}

void FormEditWordBank::SelectBook(int row) {
    if (!LeaveUnitKeepingWords())
        return;
    lstUnit->clear();
    txtWord->clear();
    book = nullptr;
    unit = nullptr;
    // The row is used directly as the book ID.
    if (row < 0 || !series || !series->GetBookByID(row, book))
        return;
    ClassUnit* each = nullptr;
    // GetUnitbyID fails past the last unit, which ends the loop.
    for (qint32 u = 0; book->GetUnitbyID(u, each); ++u)
        lstUnit->addItem(each->UnitName);
    if (lstUnit->count() > 0)
        lstUnit->setCurrentRow(0);
}

void FormEditWordBank::SelectUnit(int row) {
    if (!LeaveUnitKeepingWords())
        return;
    unit = nullptr;
    if (row < 0 || !book || !book->GetUnitbyID(row, unit))
        return;
    FillWordBox();
    // A unit opens read-only. One with fewer than MinimumUnitWords words opens for editing at
    // once, since Accept refuses it.
    txtWord->setReadOnly(true);
    if (unit->WordNum() < MinimumUnitWords)
        StartWordEditing();
    lblEditWord->show();
}

void FormEditWordBank::FillWordBox() {
    QString text;
    CWord* word = nullptr;
    for (qint32 w = 0; unit && unit->GetWordByID(w, word); ++w)
        text += word->UserEn + QStringLiteral(" # ") + word->Chinese + CrLf;
    txtWord->setPlainText(text);
    // The shown text becomes the baseline HasUnsavedWords compares against.
    savedWords = text;
}

bool FormEditWordBank::HasUnsavedWords() const {
    // Comparing cleaned, non-empty lines means spacing or blank lines alone never count as
    // changes. With no unit this is always false.
    return unit && FilledLines(txtWord->toPlainText()) != FilledLines(savedWords);
}

void FormEditWordBank::StartWordEditing() {
    if (!unit)
        return;
    txtWord->setReadOnly(false);
    txtWord->moveCursor(QTextCursor::End);
    txtWord->setFocus();
}

bool FormEditWordBank::SeriesIsCustom() const {
    return series && IsCustom(series->SeriesName);
}

bool FormEditWordBank::BookIsCustom() const {
    return book && IsCustom(book->BookName);
}

bool FormEditWordBank::UnitIsCustom() const {
    return unit && IsCustom(unit->UnitName);
}

bool FormEditWordBank::ListHas(const QListWidget* list, const QString& name, int except) {
    for (int i = 0; i < list->count(); ++i) {
        // The row at except is ignored, so a row can be compared against all the others.
        if (i != except && WithoutSpaces(list->item(i)->text()) == WithoutSpaces(name))
            return true;
    }
    return false;
}

QString FormEditWordBank::Ask(const QString& prompt, const QString& title, const QString& start) {
    QString answer = start;
    // A cancelled box gives an empty text, so callers treat cancel like an empty answer.
    return ModuleAPI::ThePlatform().InputBox(prompt, title, answer) ? answer : QString();
}

void FormEditWordBank::AddSeries() {
    const QString title = QStringLiteral("添加新教程");
    // The marker is always prefixed, so an empty or cancelled answer leaves exactly the marker.
    const QString name = Marker + CleanText(Ask(QStringLiteral("请输入新教程的名称："), title));
    if (name == Marker)
        return Error(QStringLiteral("教程名称不能为空！"), title);
    if (Refused(name, title))
        return;
    if (ListHas(lstSeries, name))
        return Error(QStringLiteral("新教程名称:  ") + name + CrLf + CrLf +
                         QStringLiteral("新教程名称与已有教程名称冲突，请输入新的教程名称！"),
                     QStringLiteral("添加新单元"));
    CSeries* added = nullptr;
    // The bank can still refuse the name; the error then names a clash as the likely cause.
    if (!ModuleDB2::TheWordBank ||
        !ModuleDB2::TheWordBank->AddSeries(added, name, true, QStringLiteral("用户自定义教程"), 0))
        return Error(QStringLiteral("新教程添加失败！最可能的原因是与已存在的教程名称冲突！"), title);
    // The new course is appended to the list without being selected.
    auto* item = new QListWidgetItem(added->SeriesName, lstSeries);
    item->setData(Qt::UserRole, added->SeriesID);
}

void FormEditWordBank::AddBook() {
    if (!series)
        return;
    const QString title = QStringLiteral("添加新教材");
    const QString answer = Ask(QStringLiteral("所属教程：【") + series->SeriesName + QStringLiteral("】") + CrLf +
                                   QStringLiteral("请输入要添加的新教材的名称："),
                               title);
    if (answer.isEmpty())
        return Error(QStringLiteral("教材名称不能为空！"), title);
    // Within a custom course every textbook counts as custom already; elsewhere the marker is
    // added.
    QString name = SeriesIsCustom() ? answer : Marker + answer;
    if (Refused(name, title))
        return;
    if (ListHas(lstBook, name))
        return Error(QStringLiteral("新教材名称 <") + name + QStringLiteral("> 与已有教材名称冲突，请更改新教材名称！"),
                     QStringLiteral("教材名称"));
    ClassBook* added = nullptr;
    if (!series->AddBook(name, added))
        return;
    // Reselecting the course rebuilds the textbook list so the new one shows. This also passes
    // through LeaveUnitKeepingWords.
    SelectSeries(lstSeries->currentRow());
}

void FormEditWordBank::AddUnit() {
    const QString title = QStringLiteral("添加新单元");
    if (!book)
        return Error(QStringLiteral("请先选择或添加教材！"), title);
    // series is non-null here, because book is only ever set under a course.
    const QString answer = Ask(QStringLiteral("当前教材：【") + series->SeriesName + QStringLiteral("】") + book->BookName +
                                   CrLf + CrLf + QStringLiteral("请输入新单元的名称："),
                               title);
    if (answer.isEmpty())
        return Error(QStringLiteral("单元名称不能为空！"), title);
    // The marker is only added when neither the course nor the textbook is custom.
    QString name = SeriesIsCustom() || BookIsCustom() ? answer : Marker + answer;
    if (Refused(name, title))
        return;
    if (ListHas(lstUnit, name))
        return Error(QStringLiteral("新单元名称:  ") + name + CrLf + CrLf +
                         QStringLiteral("新单元名称与已有单元名称冲突，请输入新的单元名称！"),
                     title);
    ClassUnit* added = nullptr;
    if (!book->AddUnit(name, added, true))
        return;
    lstUnit->addItem(added->UnitName);
    // Selecting the new unit runs SelectUnit; an empty unit opens straight for editing.
    lstUnit->setCurrentRow(lstUnit->count() - 1);
}

void FormEditWordBank::RenameSeries() {
    const QString title = QStringLiteral("教程更名");
    if (!series)
        return Error(QStringLiteral("请先选择一个教程！"), title);
    const QString old = series->SeriesName;
    // The marker is hidden while renaming and put back if the old name had it.
    const QString start = QString(old).remove(Marker);
    const QString answer = Ask(QStringLiteral("请输入新的教程名称："), title, start).trimmed();
    // A cancel, a blank answer or an unchanged name does nothing.
    if (answer.isEmpty() || CleanText(answer) == CleanText(start))
        return;
    // Any answer containing the marker's word is refused, so a renamed name cannot start to read
    // as custom.
    if (answer.contains(QStringLiteral("自定义")))
        return Error(QStringLiteral("教程名称不能出现<自定义>这样的词语！"), title);
    const QString name = IsCustom(old) ? Marker + answer : answer;
    if (Refused(name, title))
        return;
    if (ListHas(lstSeries, name))
        return Error(QStringLiteral("新教程名称与已有教程名称冲突，请输入新的教程名称！"), title);
    if (series->ReName(name))
        lstSeries->currentItem()->setText(series->SeriesName);
}

void FormEditWordBank::RenameBook() {
    const QString title = QStringLiteral("教材更名");
    if (!book)
        return Error(QStringLiteral("请先选择一本教材！"), title);
    const QString old = book->BookName;
    const QString start = QString(old).remove(Marker);
    const QString answer = Ask(QStringLiteral("所属教程：【") + series->SeriesName + QStringLiteral("】") + CrLf +
                                   QStringLiteral("请输入新的教材名称："),
                               title, start)
                               .trimmed();
    if (answer.isEmpty())
        return;
    if (CleanText(answer) == CleanText(start))
        return Error(QStringLiteral("教程名称没有变化！"), QStringLiteral("教程更名"));
    if (answer.contains(QStringLiteral("自定义")))
        return Error(QStringLiteral("教材名称不能出现<自定义>这样的词语！"), title);
    const QString name = IsCustom(old) ? Marker + answer : answer;
    if (Refused(name, title))
        return;
    // A match on the textbook's own row means the name is unchanged apart from spaces; a match on
    // any other row is a clash.
    for (int i = 0; i < lstBook->count(); ++i) {
        if (WithoutSpaces(lstBook->item(i)->text()) != WithoutSpaces(name))
            continue;
        return Error(i == lstBook->currentRow() ? QStringLiteral("教材名称没有改变！")
                                                : QStringLiteral("新教材名称与已有教材名称冲突，请输入新的教材名称！"),
                     QStringLiteral("教材名称"));
    }
    if (book->ReName(name))
        lstBook->currentItem()->setText(book->BookName);
}

void FormEditWordBank::RenameUnit() {
    const QString title = QStringLiteral("修改单元名称");
    // An empty unit list returns without any message.
    if (lstUnit->count() == 0)
        return;
    if (!unit)
        return Error(QStringLiteral("请先选定一个单元！"), title);
    const QString old = unit->UnitName;
    const QString start = QString(old).remove(Marker);
    const QString answer = Ask(QStringLiteral("所属教材：【") + series->SeriesName + QStringLiteral("】 ") +
                                   book->BookName + CrLf + CrLf + QStringLiteral("请输入新的单元名称："),
                               title, start)
                               .trimmed();
    // A cancel gives an empty answer; unless the old name was empty, that falls through to the
    // empty-name error.
    if (CleanText(answer) == CleanText(start))
        return Error(QStringLiteral("单元名称没有变化！"), QStringLiteral("单元更名"));
    if (CleanText(answer).isEmpty())
        return Error(QStringLiteral("单元名称不能为空！"), QStringLiteral("单元更名"));
    if (answer.contains(QStringLiteral("自定义")))
        return Error(QStringLiteral("单元名称不能出现<自定义>这样的词语！"), QStringLiteral("单元更名"));
    const QString name = IsCustom(old) ? Marker + answer : answer;
    if (Refused(name, title))
        return;
    if (ListHas(lstUnit, name))
        return Error(QStringLiteral("新单元名称:  ") + name + CrLf + CrLf +
                         QStringLiteral("新单元名称与已有单元名称冲突，请输入新的单元名称！"),
                     title);
    if (unit->ReName(name))
        lstUnit->currentItem()->setText(unit->UnitName);
}

bool FormEditWordBank::ConfirmDelete(const QString& question, const QString& codePrompt, const QString& code,
                                     const QString& title) {
    // Deleting takes two steps: OK in a confirmation box, then typing the six-digit code shown in
    // the prompt.
    if (ModuleAPI::ThePlatform().MessageBox(question, Platform::Buttons::OkCancel, Platform::Icon::Information,
                                            QString()) != Platform::Answer::Ok)
        return false;
    const QString typed = Ask(codePrompt + CrLf + CrLf + QStringLiteral("请在下面的方框中输入六位验证码<  ") + code +
                                  QStringLiteral("  > ： "),
                              title);
    if (typed == code)
        return true;
    // title.mid(2) drops the first two characters of the title, leaving the name of what was to be
    // deleted.
    Error(QStringLiteral("验证码错误，不能删除%1！").arg(title.mid(2)), title);
    return false;
}

void FormEditWordBank::DeleteSeries() {
    // With no course selected, or a standard course (ID up to LastStandardSeries), the same notice
    // is shown.
    if (!series || series->SeriesID <= LastStandardSeries)
        return void(ModuleAPI::MsgBox(
            QStringLiteral("标准教程不能删除，只能删除自定义教程！请先选择一个自定义教程！"), Platform::Buttons::Ok,
            Platform::Icon::Information, QStringLiteral("删除自定义教程")));
    const QString entry = lstSeries->currentItem()->text();
    if (!ConfirmDelete(QStringLiteral("教程将被彻底删除，包括相应的学习记录都不能自动恢复！ ") + CrLf + CrLf +
                           QStringLiteral("您确定要彻底删除教程:【") + entry + QStringLiteral("】吗?"),
                       QStringLiteral("教程被删除后，相关的学习记录也会同时被删除，不能恢复！") + CrLf + CrLf +
                           QStringLiteral("如果您确定要删除教程：【") + entry + QStringLiteral("】 "),
                       QStringLiteral("274015"), QStringLiteral("删除教程")))
        return;
    // The ID and whether the course is current are taken first. The editor's pointers are cleared
    // before DelSeries removes the course.
    const qint16 id = series->SeriesID;
    const bool current = series == ModuleDB2::CurrSeries;
    series = nullptr;
    book = nullptr;
    unit = nullptr;
    if (!ModuleDB2::TheWordBank->DelSeries(id))
        return;
    ForgetCurrentIf(current);
    // Refilling and selecting row 0 rebuilds the textbook and unit lists.
    FillSeries();
    if (lstSeries->count() > 0)
        lstSeries->setCurrentRow(0);
}

void FormEditWordBank::DeleteBook() {
    if (!book)
        return Error(QStringLiteral("请先选择一本教材！"), QStringLiteral("删除教材"));
    const QString where = QStringLiteral("【") + series->SeriesName + QStringLiteral("】 ") + book->BookName;
    if (!ConfirmDelete(QStringLiteral("教材被删除后，相关的学习记录也会同时被删除，不能恢复！") + CrLf + CrLf +
                           QStringLiteral("您确定要删除教材：") + where + QStringLiteral(" 吗?"),
                       QStringLiteral("教材被删除后，相关的学习记录也会同时被删除，不能恢复！") + CrLf + CrLf +
                           QStringLiteral("如果您确定要删除教材：") + where,
                       QStringLiteral("615204"), QStringLiteral("删除教材")))
        return;
    // The row is the deleted textbook's position. Later textbooks move down, and the learners'
    // positions are shifted to match.
    const int row = lstBook->currentRow();
    const bool current = book == ModuleDB2::CurrBook;
    book = nullptr;
    unit = nullptr;
    if (!series->DelBook(row))
        return;
    ShiftLearnerPositions(series->SeriesID, row, -1);
    ForgetCurrentIf(current);
    // Reselecting the course rebuilds the textbook list.
    SelectSeries(lstSeries->currentRow());
}

void FormEditWordBank::DeleteUnit() {
    if (lstUnit->count() == 0)
        return;
    if (!unit)
        return Error(QStringLiteral("请先选定一个单元！"), QStringLiteral("删除单元"));
    const QString where = QStringLiteral("【") + series->SeriesName + QStringLiteral("】 ") + book->BookName +
                          QStringLiteral("< ") + lstUnit->currentItem()->text() + QStringLiteral(" >");
    if (!ConfirmDelete(QStringLiteral("学习单元被删除后，相关的学习记录也会同时被删除，不能恢复！") + CrLf +
                           QStringLiteral("您确定要删除单元：") + where + QStringLiteral(" 吗?"),
                       QStringLiteral("学习单元被删除后，相关的学习记录也会同时被删除，不能恢复！") + CrLf + CrLf +
                           QStringLiteral("如果您确定要删除单元：") + where,
                       QStringLiteral("190836"), QStringLiteral("删除单元")))
        return;
    const int row = lstUnit->currentRow();
    const bool current = unit == ModuleDB2::CurrUnit;
    unit = nullptr;
    if (!book->DelUnit(row))
        return;
    // The book still exists; only its unit at row was removed.
    ShiftLearnerPositions(series->SeriesID, book->bookID, row);
    ForgetCurrentIf(current);
    // Reselecting the textbook rebuilds the unit list.
    SelectBook(lstBook->currentRow());
}

void FormEditWordBank::ImportBook() {
    if (!series)
        return Error(QStringLiteral("请先选择一个教程！"), QStringLiteral("导入自定义教材"));
    FormImportBookUnit import(this);
    import.tSeries = series;
    // The import dialog is given the selected course before it runs.
    ModuleAPI::ThePlatform().ExecModal(import);
    // The course's textbooks are refilled afterwards and the last one is selected.
    SelectSeries(lstSeries->currentRow());
    if (lstBook->count() > 0)
        lstBook->setCurrentRow(lstBook->count() - 1);
}

bool FormEditWordBank::SaveWordList() {
    if (!unit)
        return false;
    const ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    QString normalized;
    QString unknown;
    // With no dictionary, or any word it does not know, this falls to the error tip with the unit
    // left unchanged.
    if (dictionary && dictionary->CheckWordList(txtWord->toPlainText(), normalized, unknown)) {
        txtWord->setPlainText(normalized);
        // Clear then LoadWordStr replaces the unit's words rather than appending to them.
        unit->Clear();
        unit->LoadWordStr(normalized, false);
        savedWords = normalized;
        // The cursor goes back to the end only while the box is being edited.
        if (!txtWord->isReadOnly()) {
            txtWord->moveCursor(QTextCursor::End);
            txtWord->setFocus();
        }
        return true;
    }
    FormErrTip tip(this);
    tip.SetText(QStringLiteral("出现了词典中不存在的单词！单词不能识别！") + CrLf + CrLf +
                QStringLiteral("有下面几种可能的原因造成这种错误:") + CrLf + QStringLiteral("1. 单词拼写错误；") + CrLf +
                QStringLiteral("2. 输入了比较生僻的单词；") + CrLf + QStringLiteral("3. 输入了短语或句子。") + CrLf + CrLf +
                QStringLiteral("下面是不能导入词库的单词，请修改或删除这些单词! ") + CrLf + CrLf + unknown);
    // The unknown words are passed to OfferNewWords before the tip is shown modally.
    tip.OfferNewWords(unknown);
    ModuleAPI::ThePlatform().ExecModal(tip);
    return false;
}

std::vector<FormEditWordBank::MenuEntry> FormEditWordBank::MenuOf(const QListWidget* list) const {
    // Every course entry is always shown; DeleteSeries itself refuses standard courses.
    if (list == lstSeries)
        return {{"添加自定义教程", &FormEditWordBank::AddSeries, true},
                {"重命名自定义教程", &FormEditWordBank::RenameSeries, true},
                {"删除自定义教程", &FormEditWordBank::DeleteSeries, true}};
    if (list == lstBook) {
        // Renaming or deleting a textbook is offered only when it or its course is custom.
        const bool custom = BookIsCustom() || SeriesIsCustom();
        return {{"添加自定义教材", &FormEditWordBank::AddBook, true},
                {"重命名自定义教材", &FormEditWordBank::RenameBook, custom},
                {"删除自定义教材", &FormEditWordBank::DeleteBook, custom},
                {"导入自定义教材", &FormEditWordBank::ImportBook, true}};
    }
    // The unit entries also need a selected unit before rename and delete appear.
    const bool custom = unit && (UnitIsCustom() || BookIsCustom() || SeriesIsCustom());
    return {{"添加自定义单元", &FormEditWordBank::AddUnit, true},
            {"重命名自定义单元", &FormEditWordBank::RenameUnit, custom},
            {"删除自定义单元", &FormEditWordBank::DeleteUnit, custom}};
}

void FormEditWordBank::ShowMenu(QListWidget* list, const QPoint& at) {
    const QString title = list == lstSeries ? QStringLiteral("教程管理")
                          : list == lstBook ? QStringLiteral("教材管理")
                                            : QStringLiteral("单元管理");
    QStringList texts;
    std::vector<void (FormEditWordBank::*)()> runs;
    // Only shown entries are listed, and runs keeps them in the same order, so the chosen index
    // maps back to its member.
    for (const MenuEntry& entry : MenuOf(list)) {
        if (entry.shown) {
            // The entry texts are UTF-8 literals, so they are decoded with fromUtf8.
            texts << QString::fromUtf8(entry.text);
            runs.push_back(entry.run);
        }
    }
    const int chosen = ModuleAPI::ThePlatform().PopupMenu(title, texts, at);
    // A negative or out-of-range answer runs nothing.
    if (chosen >= 0 && chosen < static_cast<int>(runs.size()))
        (this->*runs[static_cast<size_t>(chosen)])();
}

bool FormEditWordBank::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool right = mouse->button() == Qt::RightButton;
        const QPoint at = mouse->globalPosition().toPoint();
        const std::pair<QListWidget*, void (FormEditWordBank::*)()> lists[] = {
            {lstSeries, &FormEditWordBank::AddSeries}, {lstBook, &FormEditWordBank::AddBook},
            {lstUnit, &FormEditWordBank::AddUnit}};
        for (const auto& [list, add] : lists) {
            if (watched != list->viewport())
                continue;
            // Any press on an empty list goes straight to its add action and is consumed.
            if (list->count() == 0) {
                (this->*add)();
                return true;
            }
            // A right press on a non-empty list opens its menu and is consumed. A left press
            // passes on to normal selection.
            if (right) {
                ShowMenu(list, at);
                return true;
            }
        }
        // A click on an empty word box starts editing and still passes on.
        if (watched == txtWord->viewport() && txtWord->toPlainText().isEmpty())
            StartWordEditing();
        else if (watched == txtWord->viewport() && right) {
            if (ModuleAPI::ThePlatform().PopupMenu(QStringLiteral("单词管理"), {QStringLiteral("编辑单词列表")}, at) == 0)
                StartWordEditing();
            return true;
        }
    }
    // Releasing the mouse on the hint label starts editing.
    if (watched == lblEditWord && event->type() == QEvent::MouseButtonRelease)
        StartWordEditing();
    if (watched == txtWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The line break still goes in after the check: the learner goes on on a new line.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            SaveWordList();
    }
    // Every event not consumed above, including Enter after its save, goes on to its widget as
    // usual.
    return QDialog::eventFilter(watched, event);
}

void FormEditWordBank::Accept() {
    if (!unit)
        return Error(QStringLiteral("请先选择一个单元！"), QStringLiteral("选择单元"));
    // Words typed without Enter count too; a list the check refuses keeps the window open.
    if (HasUnsavedWords() && !SaveWordList())
        return;
    // A unit below MinimumUnitWords cannot be chosen, and the window stays open.
    if (unit->WordNum() < MinimumUnitWords)
        return Error(QStringLiteral("一个单元至少要用4个单词才能练习！"), QStringLiteral("选择单元"));
    // Only here do the editor's choices become the program's current selection.
    ModuleDB2::CurrSeries = series;
    ModuleDB2::CurrBook = book;
    ModuleDB2::CurrUnit = unit;
    if (ClassUser* user = ModuleDB2::CurrUser) {
        // series and book are non-null whenever unit is, so the learner's last position can be
        // read from all three.
        user->nLastSeries = series->SeriesID;
        user->nLastBook = book->bookID;
        user->nLastUnit = unit->UnitID;
    }
    accept();
}

// Esc comes here too, so a course deleted in this window never stays the current one.
void FormEditWordBank::reject() {
    // Unsaved words need confirmation; answering No keeps the window open.
    if (HasUnsavedWords() && !ConfirmDropUnsavedWords())
        return;
    KeepCurrentSelectionValid();
    QDialog::reject();
}

void FormEditWordBank::ForgetCurrentIf(bool deleted) {
    // This runs only after a successful delete. It clears all three current pointers and flags the
    // deletion for reject.
    if (!deleted)
        return;
    ModuleDB2::CurrSeries = nullptr;
    ModuleDB2::CurrBook = nullptr;
    ModuleDB2::CurrUnit = nullptr;
    currentDeleted = true;
}

void FormEditWordBank::KeepCurrentSelectionValid() const {
    // Nothing happens unless a current object was deleted in this window.
    if (!currentDeleted)
        return;
    // As start-up restores a learner: the last unit, else the default course's first unit, else none.
    CWordBank* bank = ModuleDB2::TheWordBank.get();
    ClassUser* user = ModuleDB2::CurrUser;
    if (!bank || !user)
        return;
    CSeries* s = nullptr;
    ClassBook* b = nullptr;
    ClassUnit* u = nullptr;
    // The learner's saved position, which ShiftLearnerPositions kept in step, is tried first, then
    // textbook 0 and unit 0 of the default course. If both fail, the current pointers stay null.
    if (bank->Set_SeriesBookUnit(user->nLastSeries, s, user->nLastBook, b, user->nLastUnit, u) ||
        bank->Set_SeriesBookUnit(CWordBank::DefaultSeriesID, s, 0, b, 0, u)) {
        ModuleDB2::CurrSeries = s;
        ModuleDB2::CurrBook = b;
        ModuleDB2::CurrUnit = u;
    }
}
