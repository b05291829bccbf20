/*
 * Lists the learner's record words in four categories in a sortable list, with rows coloured by
 * category and a star column for reading along. Each category is the unit of book 0 of the record
 * course whose ID equals the category index. The constructor lays out a fixed window and prepares
 * the record course, then shows category 0. From there, Export writes the listed words to a text
 * file, StartPractice makes unit 1 current and closes the dialog with iRet set to 1, and the curve
 * button opens a modal chart window built from the learner's answer history.
 */
#include "records/FormRecord.h"

#include "core/DataPaths.h"
#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "model/AnswerHistory.h"
#include "model/CSeries.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "model/ReadAlongStars.h"
#include "screens/BookUnitTitleCtl.h"
#include "screens/HelpFile.h"
#include "screens/ReadAlongCtl.h"
#include "records/FormLearningCurve.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/ReportModel.h"
#include "widgets/ucListView.h"

#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

namespace {

// ID of the record course's series. PrepareRecordCourse only generates a new book when the current
// series has a different ID.
constexpr qint16 RecordSeries = 1000;
// Radio button captions in order. A button's index is passed to ShowCategory, which uses it as the
// unit ID.
const char* const Categories[] = {"正在练习", "常出错", "已认识", "会拼写"};
// Export puts this before every word and once after the last, so the file starts with an empty
// line and ends with a line break.
const QString CrLf = QStringLiteral("\r\n");

// Compares the first four characters of a row's third column (the unit name) with each category
// name. An exact match picks that category's colour, and any other text gets an invalid QColor.
QColor CategoryColour(const QStringList& row) {
    const QString category = row.value(2).left(4);
    const struct {
        const char* name;
        QColor colour;
    } colours[] = {{"正在练习", QColor(0, 0, 255)}, {"常出错", QColor(255, 0, 0)},
                   {"已认识", QColor(0, 255, 0)},   {"会拼写", QColor(0, 0, 0)}};
    for (const auto& c : colours) {
        if (category == QString::fromUtf8(c.name))
            return c.colour;
    }
    return QColor();
}

// Four columns with widths in pixels and their alignment. The third column holds the unit name
// that CategoryColour reads.
ReportModel* MakeModel() {
    auto* model = new ReportModel({{QStringLiteral("单词"), 220, Qt::AlignLeft},
                                   {QStringLiteral("中文解释"), 350, Qt::AlignHCenter},
                                   {QStringLiteral("熟悉程度"), 130, Qt::AlignHCenter},
                                   {QStringLiteral("跟读"), 90, Qt::AlignHCenter}});
    model->SetRowColour(CategoryColour);
    return model;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    return button;
}

// Makes a unit of the learning-record course current when it holds enough words. The learner's
// last position stays where it was: that course is never saved, so the next start could not find it.
void SelectRecordUnit(qint32 unit) {
    CWordBank* bank = ModuleDB2::TheWordBank.get();
    ClassUser* user = ModuleDB2::CurrUser;
    if (!bank)
        return;
    // The three position fields are copied before the switch and written back after it, which
    // undoes any change Set_SeriesBookUnit makes to them. With no user the default tuple is built
    // but never used.
    const auto last = user ? std::make_tuple(user->nLastSeries, user->nLastBook, user->nLastUnit)
                           : std::tuple<qint16, qint16, qint16>();
    // Book 0 and the given unit of RecordSeries are requested, with ModuleDB2's current series,
    // book and unit passed alongside.
    bank->Set_SeriesBookUnit(RecordSeries, ModuleDB2::CurrSeries, 0, ModuleDB2::CurrBook, unit, ModuleDB2::CurrUnit);
    if (user)
        std::tie(user->nLastSeries, user->nLastBook, user->nLastUnit) = last;
}

} // namespace

FormRecord::FormRecord(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      BookUnitTitleCtl1(new BookUnitTitleCtl(this)), ucListView1(new ucListView(MakeModel(), this)),
      btnPrint(MakeButton(this, QStringLiteral("<--  导出练习结果"), QRect(8, 592, 129, 41))),
      btnHelp(MakeButton(this, QStringLiteral("帮助"), QRect(552, 592, 105, 41))),
      btnStart(MakeButton(this, QStringLiteral("开始练习 -->"), QRect(680, 592, 121, 41))),
      btnCurve(MakeButton(this, QStringLiteral("学习曲线"), QRect(48, 14, 105, 37))) {
    setWindowTitle(QStringLiteral("单元学习记录"));
    setModal(true);
    setFixedSize(811, 641);
    BookUnitTitleCtl1->setGeometry(40, 8, 745, 49);
    ucListView1->setGeometry(8, 72, 793, 505);
    QFont listFont(Fonts::Verdana());
    listFont.setPointSizeF(14);
    ucListView1->setFont(listFont);
    ucListView1->setFocusPolicy(Qt::NoFocus);
    // The list never takes keyboard focus, and touching it moves focus to the help button.
    connect(ucListView1, &ucListView::Touched, btnHelp, [this] { btnHelp->setFocus(); });
    auto* frame = new QGroupBox(this);
    frame->setGeometry(152, 584, 385, 49);
    // Positions are in the group box's coordinates, one for each radio button in the order of
    // Categories.
    const QRect places[] = {{8, 24, 89, 17}, {96, 24, 89, 17}, {200, 24, 81, 17}, {296, 24, 81, 17}};
    for (int i = 0; i < 4; ++i) {
        opSel[static_cast<size_t>(i)] = new QRadioButton(QString::fromUtf8(Categories[i]), frame);
        opSel[static_cast<size_t>(i)]->setGeometry(places[i]);
        // i is captured by value, so each button shows its own category rather than the loop's
        // last index.
        connect(opSel[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { ShowCategory(i); });
    }
    connect(btnPrint, &QPushButton::clicked, this, &FormRecord::Export);
    connect(btnCurve, &QPushButton::clicked, this, &FormRecord::ShowLearningCurve);
    // The curve button lies inside the title bar's rectangle, which was created first, so it is
    // raised to stay visible and clickable.
    btnCurve->raise();
    connect(btnHelp, &QPushButton::clicked, this, &OpenHelpFile);
    connect(btnStart, &QPushButton::clicked, this, &FormRecord::StartPractice);
    CenterOnScreen(*this);
    // Must run before ShowCategory(0), because CategoryUnit reads records, which this call sets.
    PrepareRecordCourse();
    opSel[0]->setChecked(true);
    ShowCategory(0);
}

// Generates a book from the current course unless it already is the record course, then looks up
// the record series. A failed lookup leaves records null, so every category shows empty. Finally
// unit 0 is made current.
void FormRecord::PrepareRecordCourse() {
    CWordBank* bank = ModuleDB2::TheWordBank.get();
    if (!bank)
        return;
    if (ModuleDB2::CurrSeries && ModuleDB2::CurrSeries->SeriesID != RecordSeries)
        bank->GenerateNewBook(ModuleDB2::CurrSeries);
    if (!bank->GetSeriesByID(RecordSeries, records))
        records = nullptr;
    SelectRecordUnit(0);
}

// Null when there is no record course, it has no book 0, or that book has no unit with this ID.
ClassUnit* FormRecord::CategoryUnit(int category) const {
    ClassBook* book = nullptr;
    ClassUnit* unit = nullptr;
    if (!records || !records->GetBookByID(0, book) || !book->GetUnitbyID(category, unit))
        return nullptr;
    return unit;
}

// Rebuilds the rows from the category's unit, one per word. Stars come from the signed-in
// learner's file; with no learner the stars object is left unloaded. The title bar is captioned
// only when book 0 exists, and export is enabled only when at least one row is listed.
void FormRecord::ShowCategory(int category) {
    ClassUnit* unit = CategoryUnit(category);
    ucListView1->ResetSort();
    std::vector<QStringList> rows;
    ReadAlongStars stars;
    if (ModuleDB2::CurrUser)
        stars.Load(ModuleDB2::CurrUser->userID);
    CWord* word = nullptr;
    // Word IDs are read from 0 up to the first missing one, so a null unit or a gap in the IDs
    // ends the list there.
    for (qint32 w = 0; unit && unit->GetWordByID(w, word); ++w)
        rows.push_back({word->UserEn, word->Chinese, unit->UnitName, ReadAlongCtl::StarText(stars.Stars(word->English))});
    ModuleAPI::ThePlatform().Wait(100);
    ucListView1->Model()->SetRows(std::move(rows));
    ClassBook* book = nullptr;
    if (records && records->GetBookByID(0, book))
        BookUnitTitleCtl1->SetCaption(records, book, unit);
    // An empty category leaves nothing to export, so the button is greyed.
    btnPrint->setEnabled(ucListView1->Model()->rowCount() > 0);
}

// A cancelled or blank path returns before any question is asked. For example, the rows apple/苹果
// and pear/梨 with Chinese chosen give "\r\napple\t\t苹果\r\npear\t\t梨\r\n".
void FormRecord::Export() {
    const QString learner = ModuleDB2::CurrUser ? ModuleDB2::CurrUser->userName : QString();
    const QString path = ModuleAPI::ShowSaveFileDialog(learner + QStringLiteral("的生词本"));
    if (path.trimmed().isEmpty())
        return;
    const bool chinese = ModuleAPI::ThePlatform().MessageBox(QStringLiteral("是否在导出的文件中添加单词的中文解释？"),
                                                             Platform::Buttons::YesNo, Platform::Icon::None,
                                                             QStringLiteral("生词本")) == Platform::Answer::Yes;
    QString text;
    for (const QStringList& row : ucListView1->Model()->Rows()) {
        text += CrLf + row.value(0);
        if (chinese)
            text += QStringLiteral("\t\t") + row.value(1);
    }
    WriteExport(path, text + CrLf);
}

void FormRecord::WriteExport(const QString& chosen, const QString& text) {
    // An installation the user cannot write sends the file to the user's data folder: the
    // messages name the file that is really written.
    const QString redirected = DataPaths::ForWriting(chosen);
    const QString target = ModulePubFunc::ResolvePath(redirected);
    const QString shown = QDir::toNativeSeparators(target);
    // Written whole or not at all, and always plain: an export is no data file of the program.
    if (!ModuleCrpt::WriteFileBytes(target, ModuleCrpt::EncodeText(text))) {
        ModuleAPI::MsgBox(QStringLiteral("学习记录没有能够保存到：") + QStringLiteral("\n\n") + shown, Platform::Buttons::Ok,
                          Platform::Icon::Critical, QStringLiteral("导出用户学习记录"));
        return;
    }
    // Compared before ResolvePath, so the "folder not writable" notice appears only when DataPaths
    // moved the file, not when resolution merely rewrote the path.
    const QString moved = redirected == chosen ? QString() : QStringLiteral("所选的文件夹不能写入，");
    ModuleAPI::MsgBox(moved + QStringLiteral("学习记录已保存在：") + QStringLiteral("\n\n") + shown, Platform::Buttons::Ok,
                      Platform::Icon::Information, QStringLiteral("导出用户学习记录"));
}

// Does nothing when nobody is signed in. Otherwise it loads that learner's answer history and
// shows the chart window modally, passing the current time in seconds since the epoch as its
// "now".
void FormRecord::ShowLearningCurve() {
    const ClassUser* user = ModuleDB2::CurrUser;
    if (!user)
        return;
    AnswerHistory history;
    history.Load(user->userID);
    FormLearningCurve curve(user->userName, history, QDateTime::currentSecsSinceEpoch(), this);
    ModuleAPI::ThePlatform().ExecModal(curve);
}

// Counts the rows of whichever category is shown. With fewer than MinimumPractice rows it only
// warns; otherwise it makes unit 1 current, checks the second radio button, sets iRet to 1 and
// accepts.
void FormRecord::StartPractice() {
    if (ucListView1->Model()->rowCount() < MinimumPractice) {
        ModuleAPI::MsgBox(QStringLiteral("用于练习的单词不能少于4个！"), Platform::Buttons::Ok, Platform::Icon::Critical,
                          QStringLiteral("生词本"));
        return;
    }
    SelectRecordUnit(1);
    opSel[1]->setChecked(true);
    iRet = 1;
    accept();
}
