/*
 * Tests FormRecord, the window that lists a learner's studied words by category, against the
 * fixture word bank. Words get recognition levels through Levels, which writes straight into
 * dictionary entries, before a form is built; the form then lists a category, sorts columns,
 * exports words to a text file through scripted dialogs, and starts practice by making a record
 * unit current. Other tests check that practising record units leaves the learner's saved last
 * position alone, that a read-along column shows best stars, and that an export falls back to
 * DataPaths::UserPath when the chosen folder cannot be written.
 */
#include "core/DataPaths.h"
#include "model/CSeries.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ClassUser.h"
#include "model/ModuleDB2.h"
#include "records/FormRecord.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "widgets/ReportModel.h"
#include "widgets/ucListView.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture word bank with learner 1 on course 1001.
class Records : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(install.LoadFixtureBank(1));
        // Makes series 1001, book index 0, unit index 0 current, so each test starts from an
        // ordinary unit.
        ASSERT_TRUE(ModuleDB2::TheWordBank->Set_SeriesBookUnit(1001, ModuleDB2::CurrSeries, 0, ModuleDB2::CurrBook, 0,
                                                               ModuleDB2::CurrUnit));
    }
    void Levels(const char* word, qint16 r1, qint16 r2) {
        // The lookup result is dereferenced directly, so the word must exist in the fixture
        // dictionary.
        ModuleDB2::TheDictionary->FindWord(U(word))->UpdateWordStatus(r1, r2);
    }
    void StudySome() {
        // Category 0 then lists the four level-1 words, category 1 the three at −6 and category 2
        // only blue.
        for (const char* w : {"apple", "banana", "pear", "lemon"})
            Levels(w, 1, 0);
        for (const char* w : {"cat", "dog", "bird"})
            Levels(w, -6, 0);
        Levels("blue", 7, 0);
        Levels("green", 8, 6);
    }
    static QStringList Column(const FormRecord& form, int column) {
        // Collects one column's text from every model row in display order; a row without that
        // column gives an empty string.
        QStringList texts;
        for (const QStringList& row : form.List()->Model()->Rows())
            texts << row.value(column);
        return texts;
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
};

TEST_F(Records, ALearnerWithoutStudiedWordsHasNothingToExportOrPractise) {
    FormRecord form;
    // With nothing studied every category is empty and export is disabled; practice needs at least
    // four words, so a box appears and iRet stays 0.
    for (int category = 0; category < 4; ++category) {
        form.Category(category)->click();
        EXPECT_EQ(form.List()->Model()->rowCount(), 0) << category;
        EXPECT_FALSE(form.ExportButton()->isEnabled());
    }
    form.StartButton()->click();
    EXPECT_EQ(platform.boxes.last().text, U("用于练习的单词不能少于4个！"));
    EXPECT_EQ(form.iRet, 0);
}

TEST_F(Records, CategoriesSortAndPractiseTheOftenWrongWords) {
    StudySome();
    FormRecord form;
    // Four words in the first category make the record unit 正在练习 current as soon as the form
    // opens.
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("正在练习")) << "four words: it became current";
    EXPECT_EQ(Column(form, 0), (QStringList{U("apple"), U("banana"), U("pear"), U("lemon")}));
    EXPECT_EQ(form.List()->Model()->data(form.List()->Model()->index(0, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(0, 0, 255));
    // Clicking one column sorts ascending, then descending (state −1); sorting another column
    // resets the first to 0.
    form.List()->SortByColumn(0);
    EXPECT_EQ(Column(form, 0), (QStringList{U("apple"), U("banana"), U("lemon"), U("pear")}));
    form.List()->SortByColumn(0);
    EXPECT_EQ(form.List()->SortState(0), -1);
    EXPECT_EQ(Column(form, 0).first(), U("pear"));
    form.List()->SortByColumn(1);
    EXPECT_EQ(form.List()->SortState(0), 0) << "another column resets the first";
    EXPECT_EQ(form.List()->SortState(1), 1);

    form.Category(2)->click();
    // Blue alone is too few to practise; category 0 has four words, so starting sets iRet to 1.
    EXPECT_EQ(Column(form, 0), QStringList{U("blue")});
    form.StartButton()->click();
    EXPECT_EQ(platform.boxes.last().text, U("用于练习的单词不能少于4个！"));
    form.Category(0)->click();
    form.StartButton()->click();
    EXPECT_EQ(form.iRet, 1);
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("正在练习")) << "常出错 has three words: the current unit stays";

    // A fourth −6 word changes nothing while the record course is current; only after switching
    // back to an ordinary unit does category 1 list four words, and starting then makes 常出错
    // current.
    Levels("red", -6, 0);
    FormRecord again;
    EXPECT_EQ(again.List()->Model()->rowCount(), 4) << "the record course is current: not generated again";
    ModuleDB2::TheWordBank->Set_SeriesBookUnit(1001, ModuleDB2::CurrSeries, 0, ModuleDB2::CurrBook, 0,
                                               ModuleDB2::CurrUnit);
    FormRecord third;
    third.Category(1)->click();
    EXPECT_EQ(third.List()->Model()->rowCount(), 4);
    third.StartButton()->click();
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("常出错"));
}

TEST_F(Records, TheLearnersLastUnitStaysWhileRecordUnitsAreStudied) {
    // Book index 1 gives the learner the last position {1001, 1, 0}; opening the records window,
    // practising and coming back must leave it unchanged, and restoring from it lands on Colours
    // again.
    ASSERT_TRUE(ModuleDB2::TheWordBank->Set_SeriesBookUnit(1001, ModuleDB2::CurrSeries, 1, ModuleDB2::CurrBook, 0,
                                                           ModuleDB2::CurrUnit));
    StudySome();
    Levels("red", -6, 0);
    const ClassUser& learner = *ModuleDB2::CurrUser;
    const auto where = [&learner] { return QList<qint16>{learner.nLastSeries, learner.nLastBook, learner.nLastUnit}; };
    const QList<qint16> colours{1001, 1, 0};
    ASSERT_EQ(where(), colours);
    {
        FormRecord form;
        EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("正在练习"));
        EXPECT_EQ(where(), colours) << "opening";
        form.StartButton()->click();
        EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("常出错"));
        EXPECT_EQ(where(), colours) << "practising";
    }
    FormRecord back;
    back.Category(1)->click();
    back.StartButton()->click();
    EXPECT_EQ(where(), colours) << "coming back from practice";

    // What the next start does with the learner's last position.
    ASSERT_TRUE(ModuleDB2::TheWordBank->Set_SeriesBookUnit(learner.nLastSeries, ModuleDB2::CurrSeries, learner.nLastBook,
                                                           ModuleDB2::CurrBook, learner.nLastUnit, ModuleDB2::CurrUnit));
    EXPECT_EQ(ModuleDB2::CurrUnit->UnitName, U("Colours"));
}

TEST_F(Records, ExportWritesAnEmptyFirstLineAndOptionallyTheMeanings) {
    StudySome();
    FormRecord form;
    // Each export queues a file name without extension and a Yes or No to whether meanings go in;
    // the file gets .txt, CRLF line ends and an empty first line, and with meanings each word is
    // followed by two tabs and its meaning.
    const struct {
        Platform::Answer chinese;
        QByteArray expected;
    } cases[] = {
        {Platform::Answer::No, QByteArray("\r\napple\r\nbanana\r\npear\r\nlemon\r\n")},
        {Platform::Answer::Yes, QByteArray("\r\napple\t\t") + U("苹果").toUtf8()},
    };
    for (const auto& c : cases) {
        platform.fileAnswers.push_back(install.Path(U("usrdat/words")));
        platform.boxAnswers.push_back(c.chinese);
        form.Export();
        QFile file(install.Path(U("usrdat/words.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (c.chinese == Platform::Answer::No)
            EXPECT_EQ(bytes, c.expected);
        else
            EXPECT_TRUE(bytes.startsWith("\r\napple\t\t")) << "two tabs and the meaning";
        EXPECT_EQ(platform.boxes.last().text, U("学习记录已保存在：\n\n") + install.Path(U("usrdat/words.txt")));
    }
    EXPECT_EQ(platform.saveFileNames.first(), QString()) << "the file name starts empty";

    // A folder that does not exist ends in a critical box that names it.
    platform.fileAnswers.push_back(install.Path(U("no such folder/words")));
    platform.boxAnswers.push_back(Platform::Answer::No);
    form.Export();
    EXPECT_EQ(platform.boxes.last().icon, Platform::Icon::Critical) << "a failed export is no success";
    EXPECT_TRUE(platform.boxes.last().text.contains(U("no such folder")));
}

TEST_F(Records, AnExportIntoAnInstallationTheUserCannotWriteNamesTheFileItWrote) {
    StudySome();
    QTemporaryDir user;
    // usrdat is made read and execute only for the export and restored before any check can abort;
    // the file then goes to the same relative path under UserPath, and the box says the chosen
    // folder could not be written and gives the file's native path.
    DataPaths::UserPath = user.path();
    const QString usrdat = install.Path(U("usrdat"));
    const QFile::Permissions writable = QFile::permissions(usrdat);
    QFile::setPermissions(usrdat, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    FormRecord form;
    platform.fileAnswers.push_back(install.Path(U("usrdat/words")));
    platform.boxAnswers.push_back(Platform::Answer::No);
    form.Export();
    QFile::setPermissions(usrdat, writable);

    EXPECT_FALSE(QFile::exists(install.Path(U("usrdat/words.txt")))) << "the installation is never written";
    QFile written(user.filePath(U("usrdat/words.txt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\r\napple\r\nbanana\r\npear\r\nlemon\r\n"));
    EXPECT_EQ(platform.boxes.last().text,
              U("所选的文件夹不能写入，学习记录已保存在：\n\n") + QDir::toNativeSeparators(written.fileName()));
    EXPECT_EQ(platform.boxes.last().icon, Platform::Icon::Information);
}

} // namespace

// The learner's best read-along stars stand in a column of their own; words never read along
// have none, and another learner's file does not count.
TEST_F(Records, TheReadAlongColumnShowsEachWordsBestStars) {
    // Only ReadAlong-1.txt belongs to learner 1; its upper-case words still match the list, PEAR's
    // best of two lines gives two of three stars, and words without lines leave the cell empty.
    StudySome();
    install.WriteBytes(U("usrdat/ReadAlong-1.txt"), "3 APPLE\r\n1 PEAR\r\n2 PEAR\r\n");
    install.WriteBytes(U("usrdat/ReadAlong-2.txt"), "3 BANANA\r\n");
    FormRecord form;
    EXPECT_EQ(form.List()->Model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), U("跟读"));
    EXPECT_EQ(Column(form, 0), (QStringList{U("apple"), U("banana"), U("pear"), U("lemon")}));
    EXPECT_EQ(Column(form, 3), (QStringList{U("★★★"), QString(), U("★★☆"), QString()}));
}
