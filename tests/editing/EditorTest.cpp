/*
 * Drives the word bank editor, the new-words window and the textbook import window through a
 * scripted platform. That platform answers message boxes, input prompts, file choices and modal
 * dialogs from queues the tests fill in advance, and it records what was shown. Each fixture
 * installs a temporary copy of the fixture word bank and opens the editor, so every test starts
 * from the same courses, learner and current unit. The tests cover naming rules and markers,
 * confirmation codes for deletions, word-list checks and their reports, and what becomes of typed
 * but unchecked words on OK, Cancel or a change of unit. They also check that the program's
 * current course, textbook and unit never refer to something deleted.
 */
#include "editing/FormEditWordBank.h"
#include "editing/FormErrTip.h"
#include "editing/FormImportBookUnit.h"
#include "editing/FormNewWords.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "media/SpeechMaker.h"
#include "model/CSeries.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The fixture word bank (standard course 1001 with Fruit, Animals, Colours; user-defined course
// 2003 with Zoo) and dictionaries, a learner signed in, the editor open on course 1001.
class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(install.LoadFixtureBank(1));
        editor.show();
        // The short wait lets the shown editor process its pending events before the test drives
        // it.
        QTest::qWait(10);
    }
    // Picks a course by its exact list text; value(0) gives null when no item matches.
    void SelectCourse(const char* name) {
        editor.SeriesList()->setCurrentItem(editor.SeriesList()->findItems(U(name), Qt::MatchExactly).value(0));
    }
    // Text of the most recent message box the platform recorded, or empty when none has been
    // shown.
    QString LastBox() const { return platform.boxes.isEmpty() ? QString() : platform.boxes.last().text; }
    QStringList Names(const QListWidget* list) const {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    // Members are built in declaration order, so the temporary install and the scripted platform
    // exist before the editor is constructed.
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    FormEditWordBank editor;
};

TEST_F(Editor, OpensOnTheFirstCourseAndListsNoRecordCourse) {
    // Only the two fixture courses are listed, the user-defined one under its marker.
    EXPECT_EQ(Names(editor.SeriesList()), (QStringList{U("小学英语"), U("<自定义>我的教程")}));
    EXPECT_EQ(editor.SelectedUnit()->UnitName, U("Fruit"));
    EXPECT_TRUE(editor.WordBox()->isReadOnly()) << "more than three words";
    EXPECT_EQ(editor.WordBox()->toPlainText().split(U("\n")).first(), U("apple # 苹果\r").trimmed());
}

TEST_F(Editor, MarkersAndDuplicatesFollowTheCourse) {
    // Answers to the name prompts, taken in order by the three AddBook calls below.
    platform.inputAnswers = {U("Unit 1"), U("Unit1"), U("unit 1")};
    editor.AddBook();
    EXPECT_TRUE(Names(editor.BookList()).contains(U("<自定义>Unit 1"))) << "a standard course marks it";
    editor.AddBook();
    // "Unit1" collides with the "Unit 1" added just before it.
    EXPECT_EQ(LastBox(), U("新教材名称 <<自定义>Unit1> 与已有教材名称冲突，请更改新教材名称！")) << "spaces do not count";
    editor.AddBook();
    EXPECT_TRUE(Names(editor.BookList()).contains(U("<自定义>unit 1"))) << "letter case counts";

    SelectCourse("<自定义>我的教程");
    platform.inputAnswers = {U("Reader"), U("Extra")};
    editor.AddBook();
    EXPECT_TRUE(Names(editor.BookList()).contains(U("Reader"))) << "a user-defined course needs no marker";
    editor.AddUnit();
    EXPECT_EQ(editor.SelectedUnit()->UnitName, U("Extra")) << "the new unit is selected";
    EXPECT_FALSE(editor.WordBox()->isReadOnly()) << "and its empty list is open for editing";
}

TEST_F(Editor, ALongNameEndsInAnEllipsisAndItsTooltipHoldsItWhole) {
    const QString longName = U("<自定义>My Summer Holiday Reader 暑假读本");
    platform.inputAnswers = {U("My Summer Holiday Reader 暑假读本"), U("B2")};
    editor.AddBook();
    editor.AddBook();
    QListWidget* books = editor.BookList();
    QTest::qWait(10);
    // Sends a tooltip help event at the centre of the item's rectangle and returns the tooltip
    // then shown, or an empty string when none appears.
    const auto tooltipOf = [books](const QString& name) {
        const QListWidgetItem* item = books->findItems(name, Qt::MatchExactly).value(0);
        const QPoint at = books->visualItemRect(item).center();
        QHelpEvent help(QEvent::ToolTip, at, books->viewport()->mapToGlobal(at));
        QApplication::sendEvent(books->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipOf(U("<自定义>B2")), QString()) << "a name that fits has none";
    EXPECT_EQ(tooltipOf(longName), longName);
    QToolTip::hideText();
    // Each item must end inside the viewport, so a long name is shortened rather than widening the
    // list.
    for (int i = 0; i < books->count(); ++i)
        EXPECT_LE(books->visualItemRect(books->item(i)).right(), books->viewport()->rect().right()) << i;
    EXPECT_FALSE(books->horizontalScrollBar()->isVisible()) << "nothing to scroll sideways to";
}

TEST_F(Editor, TheThreeRenameCancelsDiffer) {
    const auto boxes = platform.boxes.size();
    // Each nullopt answers one prompt the way a cancel does.
    platform.inputAnswers = {std::nullopt, std::nullopt, std::nullopt};
    editor.RenameSeries();
    editor.RenameBook();
    EXPECT_EQ(platform.boxes.size(), boxes) << "course and textbook: silently";
    editor.RenameUnit();
    EXPECT_EQ(LastBox(), U("单元名称不能为空！"));
    // The first prompt opened with the current course's name as its default.
    EXPECT_EQ(platform.inputDefaults.at(0), U("小学英语"));
}

TEST_F(Editor, AUnitRenameKeepsItsMarkerAndRefusesTheWord) {
    QString name = U("<自定义>Unit 1");
    ClassUnit* added = nullptr;
    // Adds a unit whose name already carries the marker directly to the model, without going
    // through the editor.
    ASSERT_TRUE(editor.SelectedBook()->AddUnit(name, added, true));
    // Switching away and back makes the unit list show the unit added to the model.
    SelectCourse("<自定义>我的教程");
    SelectCourse("小学英语");
    editor.UnitList()->setCurrentRow(editor.UnitList()->count() - 1);
    // The first answer contains the refused word; the second is a plain name for the retry.
    platform.inputAnswers = {U("我的自定义"), U("Unit 2")};
    editor.RenameUnit();
    EXPECT_EQ(LastBox(), U("单元名称不能出现<自定义>这样的词语！"));
    editor.RenameUnit();
    // The prompt's default shows the name without its marker, and the stored name has the marker
    // again.
    EXPECT_EQ(platform.inputDefaults.last(), U("Unit 1"));
    EXPECT_EQ(editor.SelectedUnit()->UnitName, U("<自定义>Unit 2"));
}

TEST_F(Editor, AWrongOrSpacedConfirmationCodeDeletesNothing) {
    SelectCourse("<自定义>我的教程");
    // A wrong code and the right code with a leading space are both refused.
    for (const char* code : {"274016", " 274015"}) {
        // Ok answers the deletion question, then the code answers the prompt that follows it.
        platform.boxAnswers.push_back(Platform::Answer::Ok);
        platform.inputAnswers.push_back(U(code));
        editor.DeleteSeries();
        EXPECT_EQ(LastBox(), U("验证码错误，不能删除教程！")) << code;
        EXPECT_EQ(editor.SeriesList()->count(), 2) << code;
    }
    // The prompt shows the code to type between spaced angle brackets.
    EXPECT_TRUE(platform.inputPrompts.last().contains(U("请在下面的方框中输入六位验证码<  274015  > ： |删除教程")));
    platform.boxAnswers.push_back(Platform::Answer::Ok);
    platform.inputAnswers.push_back(U("274015"));
    editor.DeleteSeries();
    EXPECT_EQ(Names(editor.SeriesList()), QStringList{U("小学英语")});

    // No code is queued here: with only the standard course left, the refusal comes before any
    // code is asked for.
    platform.boxAnswers.push_back(Platform::Answer::Ok);
    editor.DeleteSeries();
    EXPECT_EQ(LastBox(), U("标准教程不能删除，只能删除自定义教程！请先选择一个自定义教程！"));
}

TEST_F(Editor, AWordListKeepsGivenMeaningsAndReportsUnknownLines) {
    SelectCourse("<自定义>我的教程");
    editor.StartWordEditing();
    // The lines contain a blank line, an unknown word and a word with two extra fields.
    editor.WordBox()->setPlainText(U("apple # 大苹果\npear\n\nxylophone\nred # a # b"));
    platform.modalHandlers.push_back([](QDialog& dialog) {
        EXPECT_TRUE(static_cast<FormErrTip&>(dialog).Text().endsWith(U("\n0004:xylophone")));
        // Returning 0 ends the report dialog with a rejected result.
        return 0;
    });
    editor.SaveWordList();
    EXPECT_EQ(editor.SelectedUnit()->WordNum(), 4) << "a failed check changes nothing";
    editor.WordBox()->setPlainText(U("apple # 大苹果\npear\n\nred # a # b"));
    editor.SaveWordList();
    // red's meaning is the one its course gave when the course was built.
    EXPECT_EQ(editor.WordBox()->toPlainText(), U("apple  #  大苹果\npear  #  梨\nred  #  红色\n"));
    EXPECT_EQ(editor.SelectedUnit()->WordNum(), 3);

    QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    // Three words are too few for OK to close the editor.
    EXPECT_EQ(LastBox(), U("一个单元至少要用4个单词才能练习！"));
    EXPECT_TRUE(editor.isVisible());
    editor.WordBox()->setPlainText(U("apple\npear\nred\nblue"));
    editor.SaveWordList();
    QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    // Closing with OK makes the edited unit current and records its course as the learner's last
    // one.
    EXPECT_EQ(ModuleDB2::CurrUnit, editor.SelectedUnit());
    EXPECT_EQ(ModuleDB2::CurrUser->nLastSeries, 2003);
}

// Both ways out without saving: the cancel button (false) and Esc (true).
class EditorLeaving : public Editor, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(CancelOrEsc, EditorLeaving, ::testing::Bool());

TEST_P(EditorLeaving, AfterDeletingTheCurrentUnitFallsBackToTheLearnersUnit) {
    SelectCourse("<自定义>我的教程");
    // OK on the user-defined course makes that course current.
    QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    ASSERT_EQ(ModuleDB2::CurrSeries->SeriesID, 2003);
    // The learner's last course is pointed back at the standard course, so falling back after the
    // deletion has somewhere to go.
    ModuleDB2::CurrUser->nLastSeries = 1001;
    // A fresh editor, so the deletion happens while the user-defined course is current.
    FormEditWordBank again;
    again.show();
    QTest::qWait(10);
    platform.boxAnswers.push_back(Platform::Answer::Ok);
    platform.inputAnswers.push_back(U("274015"));
    again.DeleteSeries();
    // The parameter selects the way out: true presses Esc, false clicks the cancel button.
    if (GetParam())
        QTest::keyClick(&again, Qt::Key_Escape);
    else
        QTest::mouseClick(again.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(again.isVisible());
    ASSERT_NE(ModuleDB2::CurrSeries, nullptr);
    EXPECT_EQ(ModuleDB2::CurrSeries->SeriesID, 1001) << "never a deleted course";
    // The fallback lands on the first unit of the learner's course.
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("Fruit"));
}

// Words typed into the list of the unit Zoo (four words) and not yet checked with Enter.
class EditorTyping : public Editor {
protected:
    void SetUp() override {
        Editor::SetUp();
        SelectCourse("<自定义>我的教程");
        // Opens the word box for typing on the selected unit, which is Zoo.
        editor.StartWordEditing();
    }
    // Types key by key into the word box, as a user would, without pressing Enter.
    void Type(const char* text) { QTest::keyClicks(editor.WordBox(), U(text)); }
    QStringList Words() const {
        QStringList words;
        CWord* word = nullptr;
        // Collects the unit's words by id, counting up from 0 until a lookup fails.
        for (qint32 w = 0; editor.SelectedUnit()->GetWordByID(w, word); ++w)
            words << word->UserEn;
        return words;
    }
};

const QStringList Zoo{U("zoo"), U("duck"), U("horse"), U("fish")};

TEST_F(EditorTyping, OkKeepsTheTypedWordsAsEnterWould) {
    Type("bird");
    QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(Words(), Zoo + QStringList{U("bird")});
    EXPECT_EQ(ModuleDB2::CurrUnit, editor.SelectedUnit());
}

TEST_F(EditorTyping, OkWithAnUnknownWordStaysOpenUntilTheUserDictionaryKnowsIt) {
    Type("xylophone");
    // First the error report, where the new-words button leads to the next window; then that
    // window, where a meaning is filled in and accepted.
    platform.modalHandlers.push_back([](QDialog& dialog) {
        auto& tip = static_cast<FormErrTip&>(dialog);
        QTest::mouseClick(tip.NewWordsButton(), Qt::LeftButton);
        return tip.result();
    });
    platform.modalHandlers.push_back([](QDialog& dialog) {
        auto& words = static_cast<FormNewWords&>(dialog);
        words.MeaningField(0)->setText(U("木琴"));
        QTest::mouseClick(words.OkButton(), Qt::LeftButton);
        return words.result();
    });
    QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    EXPECT_EQ(platform.modalWindows, (QStringList{U("FormErrTip"), U("FormNewWords")}));
    // The first OK is refused even though the word has just joined the user dictionary.
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(Words(), Zoo) << "a refused list changes nothing";
    // A second OK now passes the check and closes the editor.
    QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(Words(), Zoo + QStringList{U("xylophone")}) << "the word the user dictionary took";
}

TEST_F(EditorTyping, ChoosingAnotherUnitKeepsTheTypedWordsOrStays) {
    Type("bird");
    // Changing course while typed words are pending saves them into their unit first, provided
    // they pass the check.
    SelectCourse("小学英语");
    CSeries* mine = nullptr;
    ClassBook* book = nullptr;
    ClassUnit* zoo = nullptr;
    // Finds Zoo through the model by id, without relying on what the editor currently shows.
    ASSERT_TRUE(ModuleDB2::TheWordBank->GetSeriesByID(2003, mine) && mine->GetBookByID(0, book) &&
                book->GetUnitbyID(0, zoo));
    EXPECT_EQ(zoo->WordNum(), 5) << "bird went with the unit";
    EXPECT_EQ(editor.SelectedUnit()->UnitName, U("Fruit"));

    SelectCourse("<自定义>我的教程");
    editor.StartWordEditing();
    Type("xylophone");
    // The error report is closed without adding the word, so the change of course is refused.
    platform.modalHandlers.push_back([](QDialog&) { return 0; });
    SelectCourse("小学英语");
    EXPECT_EQ(platform.modalWindows.last(), U("FormErrTip"));
    EXPECT_EQ(editor.SelectedUnit(), zoo) << "a refused list keeps its unit chosen";
    EXPECT_EQ(editor.SeriesList()->currentItem()->text(), U("<自定义>我的教程"));
    EXPECT_TRUE(editor.WordBox()->toPlainText().contains(U("xylophone")));
}

// One row of the cancel table: what is typed, whether Enter checks it first, the answer to the
// discard question, whether that question must appear, whether the editor closes, and the unit's
// word count afterwards.
struct CancelCase {
    const char* what;
    const char* typed;
    bool enter;
    Platform::Answer answer; // to the question, when it comes
    bool asked;
    bool closes;
    int words;
};

// Used by gtest to name the row in failure messages.
void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.what;
}

class EditorCancelling : public EditorTyping, public ::testing::WithParamInterface<CancelCase> {};
INSTANTIATE_TEST_SUITE_P(
    Table, EditorCancelling,
    ::testing::Values(CancelCase{"nothing typed", "", false, Platform::Answer::Yes, false, true, 4},
                      CancelCase{"typed and saved with Enter", "bird", true, Platform::Answer::No, false, true, 5},
                      CancelCase{"typed and kept", "bird", false, Platform::Answer::No, true, false, 4},
                      CancelCase{"typed and given up", "bird", false, Platform::Answer::Yes, true, true, 4}));

TEST_P(EditorCancelling, AsksBeforeTypedWordsAreLost) {
    const CancelCase& c = GetParam();
    Type(c.typed);
    if (c.enter)
        QTest::keyClick(editor.WordBox(), Qt::Key_Return);
    const auto before = platform.boxes.size();
    platform.boxAnswers.push_back(c.answer);
    QTest::mouseClick(editor.CancelButton(), Qt::LeftButton);
    // ASSERT, because the checks on the question below only make sense when the count matched.
    ASSERT_EQ(platform.boxes.size() - before, c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_EQ(platform.boxes.last().buttons, Platform::Buttons::YesNo);
        EXPECT_TRUE(platform.boxes.last().text.contains(U("取消后这些修改将会丢失")));
    }
    EXPECT_EQ(editor.isVisible(), !c.closes);
    EXPECT_EQ(editor.SelectedUnit()->WordNum(), c.words);
    if (!c.closes) {
        EXPECT_TRUE(editor.WordBox()->toPlainText().contains(U("bird"))) << "the typed word stays to be saved";
    }
}

// Whether the current course, textbook and unit are all absent, or one place of the word bank; the
// pointers are compared, never followed, so a freed one is caught without reading it.
bool CurrentIsNoneOrLive() {
    // Three null pointers count as a valid state: nothing is current.
    if (!ModuleDB2::CurrSeries && !ModuleDB2::CurrBook && !ModuleDB2::CurrUnit)
        return true;
    CSeries* course = nullptr;
    // The inner loops go on only while their course or book is the current one, so a match needs
    // the current course, textbook and unit to lie on one path.
    for (qint32 s = 0; ModuleDB2::TheWordBank->GetSeriesByIndex(s, course); ++s) {
        ClassBook* book = nullptr;
        for (qint32 b = 0; course == ModuleDB2::CurrSeries && course->GetBookByID(b, book); ++b) {
            ClassUnit* unit = nullptr;
            for (qint32 u = 0; book == ModuleDB2::CurrBook && book->GetUnitbyID(u, unit); ++u) {
                if (unit == ModuleDB2::CurrUnit)
                    return true;
            }
        }
    }
    return false;
}

// One deletion scenario: the course the learner is placed on, the editor action that deletes, and
// the code that confirms it.
struct DeleteCase {
    const char* what;
    qint16 currentCourse; // the learner studies its first unit
    void (FormEditWordBank::*remove)();
    const char* code;
};

void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.what;
}

// The editor opened on the user-defined course, something deleted in it, then cancelled.
class EditorDeleting : public Editor, public ::testing::WithParamInterface<DeleteCase> {};
INSTANTIATE_TEST_SUITE_P(
    Table, EditorDeleting,
    ::testing::Values(DeleteCase{"the current course", 2003, &FormEditWordBank::DeleteSeries, "274015"},
                      DeleteCase{"the current textbook", 2003, &FormEditWordBank::DeleteBook, "615204"},
                      DeleteCase{"the current unit", 2003, &FormEditWordBank::DeleteUnit, "190836"},
                      DeleteCase{"another course", 1001, &FormEditWordBank::DeleteSeries, "274015"}));

TEST_P(EditorDeleting, NeverLeavesTheProgramOnSomethingDeleted) {
    const DeleteCase& c = GetParam();
    // Places the program on the first textbook and unit of the given course before a fresh editor
    // opens.
    ASSERT_TRUE(ModuleDB2::TheWordBank->Set_SeriesBookUnit(c.currentCourse, ModuleDB2::CurrSeries, 0,
                                                           ModuleDB2::CurrBook, 0, ModuleDB2::CurrUnit));
    FormEditWordBank again;
    again.show();
    QTest::qWait(10);
    // Selects the user-defined course in the new editor so that the deletion acts inside it.
    again.SeriesList()->setCurrentItem(again.SeriesList()->findItems(U("<自定义>我的教程"), Qt::MatchExactly).value(0));
    platform.boxAnswers.push_back(Platform::Answer::Ok);
    platform.inputAnswers.push_back(U(c.code));
    (again.*c.remove)();
    EXPECT_TRUE(CurrentIsNoneOrLive()) << "not even while the editor is open";
    QTest::mouseClick(again.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(again.isVisible());
    ASSERT_NE(ModuleDB2::CurrUnit, nullptr);
    EXPECT_TRUE(CurrentIsNoneOrLive());
    // With its course gone, the program falls back to the standard course.
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("Fruit")) << "the default course's first unit";
}

TEST_F(Editor, LearnersStayOnTheirUnitWhenOneBeforeItIsDeleted) {
    ClassUser& learner = *ModuleDB2::Learners[0];
    // Sets the learner's stored place to a course, textbook and unit by number.
    const auto placeLearner = [&learner](qint16 book, qint16 unit) {
        learner.nLastSeries = 1001;
        learner.nLastBook = book;
        learner.nLastUnit = unit;
    };
    const auto unitOfLearner = [&learner]() {
        CSeries* s = nullptr;
        ClassBook* b = nullptr;
        ClassUnit* u = nullptr;
        const bool found = ModuleDB2::TheWordBank->GetSeriesByID(learner.nLastSeries, s) &&
                           s->GetBookByID(learner.nLastBook, b) && b->GetUnitbyID(learner.nLastUnit, u);
        return found ? u->UnitName : QString();
    };
    // Queues Ok for the question and the code for the prompt, then runs the deletion.
    const auto deleteWithCode = [this](void (FormEditWordBank::*remove)(), const char* code) {
        platform.boxAnswers.push_back(Platform::Answer::Ok);
        platform.inputAnswers.push_back(U(code));
        (editor.*remove)();
    };
    // The learner is on Animals, unit 1 of book 0, while the selected Fruit, unit 0, is deleted;
    // the stored unit number has to shift down so that it still names Animals.
    placeLearner(0, 1);
    ASSERT_EQ(editor.SelectedUnit()->UnitName, U("Fruit"));
    deleteWithCode(&FormEditWordBank::DeleteUnit, "190836");
    EXPECT_EQ(unitOfLearner(), U("Animals"));

    // Then the learner is on Colours, the first unit of book 1, while the selected textbook before
    // it is deleted.
    placeLearner(1, 0);
    deleteWithCode(&FormEditWordBank::DeleteBook, "615204");
    EXPECT_EQ(unitOfLearner(), U("Colours"));
}

TEST_F(Editor, AnUnknownWordJoinsTheUserDictionaryWithItsMeaningAndVoice) {
    SelectCourse("<自定义>我的教程");
    editor.StartWordEditing();
    // xylophone brings a meaning on its line; zither brings none.
    const QString list = U("zoo\nduck\nhorse\nfish\nxylophone # 木琴\nzither");
    editor.WordBox()->setPlainText(list);
    platform.modalHandlers.push_back([](QDialog& dialog) {
        auto& tip = static_cast<FormErrTip&>(dialog);
        // The report offers the new-words button because the list has words the dictionary does
        // not know.
        EXPECT_TRUE(tip.NewWordsButton()->isVisibleTo(&tip));
        QTest::mouseClick(tip.NewWordsButton(), Qt::LeftButton);
        return tip.result();
    });
    platform.modalHandlers.push_back([](QDialog& dialog) {
        auto& words = static_cast<FormNewWords&>(dialog);
        EXPECT_EQ(words.MeaningField(0)->text(), U("木琴")) << "the meaning the line gave";
        EXPECT_TRUE(words.MeaningField(1)->text().isEmpty());
        QTest::mouseClick(words.OkButton(), Qt::LeftButton);
        return words.result();
    });
    editor.SaveWordList();
    EXPECT_EQ(platform.modalWindows, (QStringList{U("FormErrTip"), U("FormNewWords")}));
    // The box after the window lists, from its second line on, the word left out for lack of a
    // meaning.
    EXPECT_EQ(LastBox().section(QLatin1Char('\n'), 1), U("zither")) << "no meaning: not added";

    QStringList usrdic;
    ASSERT_TRUE(ModuleCrpt::ReadDataLines(install.Path(U("dat/usrdic.dic")), usrdic));
    // Finds the appended line by its first two fields; the third field comes after the last
    // separator.
    const QString added = usrdic.filter(U("xylophone # 木琴 # ")).value(0);
    ASSERT_FALSE(added.isEmpty()) << "appended in the three-field form";
    CWord* word = ModuleDB2::TheDictionary->FindWord(U("XYLOPHONE"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Chinese, U("木琴"));
    ASSERT_TRUE(SpeechMaker::Available()) << "the recordings' voice and espeak-ng are installed with the program";
    EXPECT_TRUE(word->bCanRead()) << "a recording was made";
    EXPECT_TRUE(word->Sound.startsWith(U("/ ")) && word->Sound.size() > 4) << "and a transcription";
    QByteArray wave = install.ReadBytes(U("voice/XYLOPHONE.enw"));
    // Scrambling the stored bytes again reveals a RIFF header, so Scramble undoes itself.
    ModuleCrpt::Scramble(wave);
    EXPECT_TRUE(wave.startsWith("RIFF")) << "stored scrambled like the built-in ones";

    // The same list, with xylophone now known, passes the check.
    editor.WordBox()->setPlainText(U("zoo\nduck\nhorse\nfish\nxylophone"));
    editor.SaveWordList();
    EXPECT_EQ(editor.SelectedUnit()->WordNum(), 5) << "the check now accepts the word";
}

TEST(FormNewWords, WritesAsLargeAsTheMessageWindowUnderAStyledScreen) {
    // Every window of the program opens over the main menu, which styles itself.
    QWidget menu;
    menu.setObjectName(U("menu"));
    menu.setStyleSheet(U("#menu { background: #C0C0C0; }"));
    // The tip is parented to the styled menu, and the new-words window to the tip, as they would
    // be in the program.
    FormErrTip tip(&menu);
    FormNewWords words({{U("zither"), QString()}}, &tip);
    words.show();
    QTest::qWait(10);
    // The reference font is the one the error tip's own button uses.
    const QFont message = tip.NewWordsButton()->font();
    QList<QWidget*> texts{words.MeaningField(0), words.OkButton()};
    for (QLabel* label : words.findChildren<QLabel*>())
        texts << label;
    for (const QWidget* text : texts) {
        EXPECT_EQ(text->font().family(), message.family()) << text->metaObject()->className();
        EXPECT_EQ(text->font().pointSizeF(), message.pointSizeF()) << text->metaObject()->className();
    }
}

// The import window over the user-defined course.
class Import : public Editor {
protected:
    // Points the import window at the user-defined course before showing it.
    void SetUp() override {
        Editor::SetUp();
        ModuleDB2::TheWordBank->GetSeriesByID(2003, course);
        window.tSeries = course;
        window.show();
        QTest::qWait(10);
    }
    // Runs the format check for a textbook named Reader and returns the error report's text, or an
    // empty string when no report opened. Clearing the handlers afterwards keeps an unused one,
    // which refers to the local report, from running later.
    QString CheckReport(const QString& text) {
        window.BookName()->setText(U("Reader"));
        window.WordBox()->setPlainText(text);
        QString report;
        platform.modalHandlers.push_back([&report](QDialog& dialog) {
            report = static_cast<FormErrTip&>(dialog).Text();
            return 0;
        });
        window.CheckFormat();
        platform.modalHandlers.clear();
        return report;
    }

    CSeries* course = nullptr;
    FormImportBookUnit window;
};

TEST_F(Import, TheCheckDropsWordsBeforeAUnitAndNamesShortUnits) {
    // The lone word before the first unit is dropped, and Fruit, with three words, is reported as
    // too short.
    EXPECT_EQ(CheckReport(U("apple\n# Fruit\napple\npear\nlemon")), U("Fruit 导入错误:单词少于4个\n"));
    EXPECT_EQ(CheckReport(U("apple\npear")), U("缺少单元信息,一本教材必须包含至少一个单元名称！"));
    EXPECT_TRUE(CheckReport(U("# U\nxylophone")).endsWith(U("\n0002:xylophone")));
    EXPECT_TRUE(CheckReport(U("cat\n# Fruit\napple\npear\nlemon\nbanana")).isEmpty()) << "the word before a unit is dropped";
    EXPECT_TRUE(window.SaveButton()->isEnabled());
    // Enter runs the check, and the line break it adds counts as an edit, so saving needs a new
    // check.
    QTest::keyClick(window.WordBox(), Qt::Key_Return);
    EXPECT_FALSE(window.SaveButton()->isEnabled()) << "Enter checks, and its line break is an edit";
}

TEST_F(Import, AFileNamesTheTextbookAndSavingAddsIt) {
    // A file with CRLF line ends, named in Chinese.
    install.WriteBytes(U("sample/第三册.txt"), QByteArray("#Fruit\r\napple\r\npear\r\nlemon\r\nbanana\r\n"));
    platform.fileAnswers.push_back(install.Path(U("sample/第三册.txt")));
    window.LoadFile();
    // The textbook takes the file's name without its extension.
    EXPECT_EQ(window.BookName()->text(), U("第三册"));
    install.WriteBytes(U("sample/ab"), QByteArray("#U\r\n"));
    platform.fileAnswers.push_back(install.Path(U("sample/ab")));
    window.LoadFile();
    EXPECT_EQ(window.BookName()->text(), U("ab")) << "a name shorter than its extension stays whole";
    window.BookName()->setText(U("第三册"));
    window.WordBox()->setPlainText(U("#Fruit\napple\npear\nlemon\nbanana"));
    ASSERT_TRUE(window.CheckFormat());
    QTest::mouseClick(window.SaveButton(), Qt::LeftButton);
    EXPECT_EQ(LastBox(), U("自定义教材导入成功！"));
    // The saved textbook is the course's last one.
    EXPECT_EQ(course->BookName(course->BookNum() - 1), U("第三册")) << "a user-defined course: no marker";
}

} // namespace
