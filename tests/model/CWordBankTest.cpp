/*
 * Tests the word bank store under a temporary install with the fixture dictionary and learner 1.
 * The tests load usrdat/wordbank.cik into courses, books and units, save it back, and read
 * damaged, truncated and large files. A course starts as the stored text it was read from and is
 * parsed into books only when first opened. Saving therefore has two paths: unopened, unchanged
 * courses are written from their stored bytes, and opened ones in the generated layout. Tests load
 * through the helpers, change the model, save with SaveSeriesList, and read the decrypted lines or
 * a second CWordBank back.
 */
#include "core/ModuleCrpt.h"
#include "model/ModuleDB2.h"
#include "model/CWord.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "model/WordBankText.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const char* const BankPath = "usrdat/wordbank.cik";

class WordBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dictionary and learner come first: opened units resolve words against the dictionary
        // and read scores from the signed-in learner's slot.
        install.LoadFixtureDictionary();
        install.SignInLearner(1);
    }

    // Loads a word bank whose plain text is given (UTF-8 source).
    bool Load(const QString& text) {
        install.WriteData(U(BankPath), text);
        // LoadSeriesList returns a result object; Succeeded also holds for the damaged but
        // readable banks below, which report their faults separately.
        return bank.LoadSeriesList().Succeeded();
    }
    bool LoadFixture() {
        install.InstallFixture(U("wordbank.txt"), U(BankPath));
        return bank.LoadSeriesList().Succeeded();
    }
    QStringList SavedLines() {
        QStringList lines;
        // Reads the saved file back through ModuleCrpt, so comparisons are made on plain lines;
        // the final newline gives an empty last element.
        ModuleCrpt::ReadDataLines(install.Path(U(BankPath)), lines);
        return lines;
    }
    // Returns null when no course has that ID, so callers can check it with ASSERT_NE.
    CSeries* Course(qint16 id) {
        CSeries* s = nullptr;
        return bank.GetSeriesByID(id, s) ? s : nullptr;
    }

    TempInstall install;
    CWordBank bank;
};

TEST_F(WordBankTest, UnopenedCoursesAreWrittenBackByteForByte) {
    // One load signal per course, carrying (read so far, total): the fixture's two courses give
    // (1, 2) and then (2, 2).
    QSignalSpy progress(&bank, &CWordBank::OnProgressLoad);
    ASSERT_TRUE(LoadFixture());
    ASSERT_EQ(progress.size(), 2);
    EXPECT_EQ(progress.at(0), (QList<QVariant>{1, 2}));
    EXPECT_EQ(progress.at(1), (QList<QVariant>{2, 2}));
    EXPECT_EQ(bank.SeriesNum(), 2);
    EXPECT_EQ(bank.WordBankVersion, U("12.0"));
    EXPECT_EQ(bank.UserSeriesNum(), 1);
    // Course 1001 is still stored text: no book is parsed until one is asked for.
    EXPECT_TRUE(Course(1001)->IsStored());
    EXPECT_EQ(Course(1001)->BookNum(), 0);

    const QByteArray before = install.ReadBytes(U(BankPath));
    QSignalSpy saves(&bank, &CWordBank::OnProgressSave);
    // Three saves in a row leave the file unchanged. Each save emits two signals, giving the six
    // counted below, and the second of each is (2, 2).
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(bank.SaveSeriesList());
        EXPECT_EQ(install.ReadBytes(U(BankPath)), before) << "save " << round;
    }
    EXPECT_EQ(saves.size(), 6);
    EXPECT_EQ(saves.at(1), (QList<QVariant>{2, 2}));
}

// An unopened course is written from the bytes it was read from only while its content is
// still the text read.
TEST_F(WordBankTest, ACourseChangedAfterLoadingIsWrittenAsItIsNow) {
    ASSERT_TRUE(LoadFixture());
    ASSERT_TRUE(Course(2003)->IsStored());
    // Course 2003 gains a line, course 1001's cat line is edited, and course 1001 is renamed. Each
    // course must now be written from its current content, not its original bytes.
    Course(2003)->SetStoredContent(Course(2003)->StoredContent() + U("\nkiwi # 猕猴桃"));
    Course(1001)->SetStoredContent(QString(Course(1001)->StoredContent()).replace(U("cat # 猫"), U("cat # 小猫")));
    ASSERT_TRUE(Course(1001)->ReName(U("新名字")));
    ASSERT_TRUE(bank.SaveSeriesList());
    const QString saved = SavedLines().join(U("\n"));
    for (const char* line : {"kiwi # 猕猴桃", "cat # 小猫", "新名字"})
        EXPECT_TRUE(saved.contains(U(line))) << line;
    EXPECT_FALSE(saved.contains(U("cat # 猫")));
}

TEST_F(WordBankTest, OpenedCourseIsWrittenInTheGeneratedLayout) {
    ASSERT_TRUE(LoadFixture());
    ClassBook* book = nullptr;
    // Asking for a book opens the course, after which it counts two books.
    ASSERT_TRUE(Course(1001)->GetBookByID(0, book));
    EXPECT_EQ(Course(1001)->BookNum(), 2);
    ClassUnit* unit = nullptr;
    ASSERT_TRUE(book->GetUnitbyID(0, unit));
    EXPECT_EQ(unit->WordNum(), 4) << "the unknown word is not shown";
    EXPECT_TRUE(Course(1001)->ParseFaults().isEmpty()) << "a word kept for a later run is no damage";
    // xylophone has no dictionary entry, so it is held as a raw line rather than shown, and is
    // written back after the shown words.
    EXPECT_EQ(unit->HeldLines(), QStringList{U("xylophone # 木琴")});
    // Each of the three 27-digit score lines holds nine three-digit slots; slot 1 of the second
    // line is 020, read as 20.
    EXPECT_EQ(unit->Score(1), 20) << "learner 1 reads slot 1";
    // Slot 3 of that line becomes 090, which is why the expected second score line below reads
    // 010020030090050060070000000.
    unit->SetUnitStatus(3, 90);
    ASSERT_TRUE(bank.SaveSeriesList());

    const QStringList lines = SavedLines();
    // Index 0 is the bank header, so the course starts further into the file.
    const int start = static_cast<int>(lines.indexOf(U("1001")));
    ASSERT_GT(start, 0);
    const QStringList expected{
        U("1001"), U(""), U("{BOOK}"), U("第一册"), U("{UNIT}"), U("Fruit"),
        U("000000000000000000000000000"), U("010020030090050060070000000"),
        U("000000000000000000000000000"), U("apple # 苹果"), U("banana # 香蕉"), U("pear # 梨"),
        U("lemon # 柠檬"), U("xylophone # 木琴"), U("{UNIT}"), U("Animals")};
    EXPECT_EQ(lines.mid(start, expected.size()), expected);
    // The file ends with {END} and a final newline, which reads back as an empty last element.
    EXPECT_EQ(lines.last(), QString());
    EXPECT_EQ(lines.at(lines.size() - 2), U("{END}"));

    // A fresh bank reads the generated layout back with both units usable.
    CWordBank again;
    ASSERT_TRUE(again.LoadSeriesList());
    CSeries* course = nullptr;
    ASSERT_TRUE(again.GetSeriesByID(1001, course));
    EXPECT_EQ(course->ValidUnitNum(), 2);
}

TEST_F(WordBankTest, RecordCourseIsCountedButNeverWritten) {
    ASSERT_TRUE(LoadFixture());
    CSeries* from = Course(1001);
    ClassBook* book = nullptr;
    ASSERT_TRUE(from->GetBookByID(0, book));
    const struct {
        const char* word;
        qint16 r1, r2;
    } levels[] = {{"apple", 8, 5}, {"banana", 8, 2}, {"pear", -6, 0}, {"lemon", 0, 0}, {"red", 3, 0}};
    // Sets each listed word's two levels in the dictionary; the record course sorts words by these
    // levels.
    for (const auto& l : levels)
        ModuleDB2::TheDictionary->FindWord(U(l.word))->UpdateWordStatus(l.r1, l.r2);

    bank.GenerateNewBook(from);
    // The second call replaces the record course, so the checks below see one copy of each word.
    bank.GenerateNewBook(from); // regenerating replaces, never doubles
    CSeries* record = Course(1000);
    ASSERT_NE(record, nullptr);
    // The record course is hidden, so ShowSeriesNum counts only the two fixture courses.
    EXPECT_TRUE(record->bHideSeries);
    EXPECT_EQ(bank.ShowSeriesNum(), 2);
    ClassBook* recordBook = nullptr;
    ASSERT_TRUE(record->GetBookByID(0, recordBook));
    EXPECT_EQ(recordBook->BookName, U("小学英语"));
    // From the levels above: red (3, 0) goes to unit 0, pear (-6, 0) to unit 1, banana (8, 2) to
    // unit 2 and apple (8, 5) to unit 3. lemon (0, 0) goes to no unit.
    const struct {
        const char* unit;
        QStringList words;
    } expected[] = {{"正在练习", {U("RED")}}, {"常出错", {U("PEAR")}},
                    {"已认识", {U("BANANA")}}, {"会拼写", {U("APPLE")}}};
    for (int u = 0; u < 4; ++u) {
        ClassUnit* unit = nullptr;
        ASSERT_TRUE(recordBook->GetUnitbyID(u, unit));
        EXPECT_EQ(unit->UnitName, U(expected[u].unit));
        QStringList keys;
        CWord* w = nullptr;
        for (qint32 i = 0; unit->GetWordByID(i, w); ++i)
            keys << w->English;
        EXPECT_EQ(keys, expected[u].words) << expected[u].unit;
    }

    ASSERT_TRUE(bank.SaveSeriesList());
    const QStringList lines = SavedLines();
    // The count line reads 3, which includes the record course, yet none of that course's lines
    // appear in the file.
    EXPECT_EQ(lines.at(2), U("3"));
    EXPECT_FALSE(lines.contains(U("学习记录")));
}

TEST_F(WordBankTest, AddSeriesIdRulesAndDeletion) {
    CSeries* s = nullptr;
    // An explicit free ID is taken as given.
    ASSERT_TRUE(bank.AddSeries(s, U("Standard"), false, U(""), 1001));
    // ID 0 asks for a free ID, which here is 2001. The name is trimmed, and the version is the
    // bank's 12.0.
    ASSERT_TRUE(bank.AddSeries(s, U("  <自定义>Mine  "), false, U("d"), 0));
    EXPECT_EQ(s->SeriesID, 2001);
    EXPECT_EQ(s->SeriesName, U("<自定义>Mine"));
    EXPECT_EQ(s->SeriesVersion, U("12.0"));
    ASSERT_TRUE(bank.AddSeries(s, U("Other"), false, U(""), 2003));
    // With 2003 taken, the next ID handed out is 2004, one above the highest, not the unused 2002.
    ASSERT_TRUE(bank.AddSeries(s, U("Next"), false, U(""), 0));
    EXPECT_EQ(s->SeriesID, 2004);
    // A duplicate ID and a name of spaces only are both refused, which leaves four courses.
    EXPECT_FALSE(bank.AddSeries(s, U("Dup"), false, U(""), 2003));
    EXPECT_FALSE(bank.AddSeries(s, U("   "), false, U(""), 5));
    EXPECT_EQ(bank.SeriesNum(), 4);

    EXPECT_TRUE(bank.DelSeries(2003));
    EXPECT_EQ(bank.SeriesID(2), 2004) << "IDs stay when a course before them goes";
    EXPECT_FALSE(bank.DelSeries(2003));
    // Deletes from the front until the bank is empty; after that, index 0 gives an empty name and
    // ID 0.
    while (bank.SeriesNum() > 0)
        EXPECT_TRUE(bank.DelSeries(bank.SeriesID(0)));
    EXPECT_EQ(bank.SeriesName(0), QString());
    EXPECT_EQ(bank.SeriesID(0), 0);
}

TEST_F(WordBankTest, SelectingAPositionNeedsFourWords) {
    ASSERT_TRUE(LoadFixture());
    CSeries* s = nullptr;
    ClassBook* b = nullptr;
    ClassUnit* u = nullptr;
    // Unit 1 of book 0 has three words, one short of four; on refusal the unit pointer is set to
    // null.
    EXPECT_FALSE(bank.Set_SeriesBookUnit(1001, s, 0, b, 1, u)) << "Animals has three words";
    EXPECT_EQ(u, nullptr);
    const struct {
        qint16 series;
        qint32 book, unit;
    } invalid[] = {{999, 0, 0}, {1001, 2, 0}, {1001, 0, 2}, {1001, -1, 0}};
    for (const auto& p : invalid)
        EXPECT_FALSE(bank.Set_SeriesBookUnit(p.series, s, p.book, b, p.unit, u));
    // A successful selection stores the series, book and unit in the current learner's
    // last-position fields, and SetCurrBook then updates the book field alone.
    ASSERT_TRUE(bank.Set_SeriesBookUnit(1001, s, 1, b, 0, u));
    EXPECT_EQ(u->UnitName, U("Colours"));
    EXPECT_EQ(b->ParentSeries, s);
    const ClassUser& user = *ModuleDB2::CurrUser;
    EXPECT_EQ(user.nLastSeries, 1001);
    EXPECT_EQ(user.nLastBook, 1);
    EXPECT_EQ(user.nLastUnit, 0);
    EXPECT_TRUE(s->SetCurrBook(0));
    EXPECT_EQ(user.nLastBook, 0);
    // There is no book 5, so SetCurrBook refuses it.
    EXPECT_FALSE(s->SetCurrBook(5));
}

TEST_F(WordBankTest, ImportAddsUnitsFromText) {
    ASSERT_TRUE(LoadFixture());
    CSeries* course = Course(2003);
    // dog comes before any header and is dropped. The two #Fruit headers join into one unit, and
    // the blank '# ' header starts none, so Fruit holds six words: apple, pear, banana, lemon,
    // grape and cat. #Pets makes the second unit.
    const QString text = U("dog\n#Fruit\napple\npear # 鸭梨\nbanana\nlemon\n#Fruit\ngrape\n# \ncat # 猫 # 咪\n#Pets\nfish");
    // The book name is trimmed and its run of spaces collapsed, giving 'New Book'.
    ASSERT_TRUE(course->ImportUserWordBook(U("  New   Book "), text));
    ClassBook* book = nullptr;
    ASSERT_TRUE(course->GetBookByName(U("New Book"), book));
    EXPECT_EQ(book->bookID, 1);
    ASSERT_EQ(book->UnitNum(), 2);
    ClassUnit* fruit = nullptr;
    ASSERT_TRUE(book->GetUnitbyID(0, fruit));
    EXPECT_EQ(fruit->WordNum(), 6);
    CWord* cat = nullptr;
    ASSERT_TRUE(fruit->GetWordByEnglish(U("CAT"), cat));
    EXPECT_EQ(cat->Chinese, U("猫")) << "more than one # keeps the dictionary's explanation";
    // A line with a single # sets the dictionary's meaning for that word.
    EXPECT_EQ(ModuleDB2::TheDictionary->Chinese(U("pear")), U("鸭梨"));
    EXPECT_FALSE(fruit->GetWordByEnglish(U("DOG"), cat));

    // A text whose only unit holds one word is refused, and so is a name of spaces only.
    EXPECT_FALSE(course->ImportUserWordBook(U("Short"), U("#A\napple")));
    EXPECT_FALSE(course->ImportUserWordBook(U("   "), text));
    EXPECT_TRUE(course->ImportUserWordBook(U("New Book"), text)) << "an existing textbook takes the units";
    EXPECT_EQ(course->BookNum(), 3);
}

TEST_F(WordBankTest, LoadProgressCountsAgainstTheThirdLine) {
    QSignalSpy progress(&bank, &CWordBank::OnProgressLoad);
    // The total in each signal is the third line's 5, even though only two courses follow.
    ASSERT_TRUE(Load(U("{WORDBANK}\n12.0\n5\n{SERIES}\nA\n\n1\n{END_SERIES}\n{SERIES}\nB\n\n2\n{END_SERIES}\n{END}")));
    ASSERT_EQ(progress.size(), 2);
    EXPECT_EQ(progress.at(0), (QList<QVariant>{1, 5}));
    EXPECT_EQ(progress.at(1), (QList<QVariant>{2, 5}));
}

TEST_F(WordBankTest, LoadFailsWithoutAWordBank) {
    // With no file written yet, the result reports it as missing rather than damaged.
    EXPECT_TRUE(bank.LoadSeriesList().IsMissing());
    install.WriteData(U(BankPath), U("{WORDBAN}\n12.0\n0\n\n\n{END}"));
    EXPECT_EQ(bank.LoadSeriesList().Line(), 1);
    EXPECT_TRUE(Load(U("{WORDBANK}\n12.0\n0\n{END}"))) << "the bank the program writes when it has no course";
    EXPECT_FALSE(Load(U("{WORDBAN}\n12.0\n0\n\n\n{END}")));
    // Spaces before the header are tolerated.
    EXPECT_TRUE(Load(U("  {WORDBANK}\n12.0\n0\n\n\n{END}")));
    EXPECT_EQ(bank.SeriesNum(), 0);
}

// Found by fuzzing: a course stored with the learning-record course's ID was wiped by the
// records screen and then never written.
TEST_F(WordBankTest, AStoredCourseNeverTakesTheRecordCourseId) {
    // The stored course claims ID 1000, the record course's ID, and is given 2001 instead.
    ASSERT_TRUE(Load(U("{WORDBANK}\n12.0\n1\n{SERIES}\nMine\n\n1000\n\n{BOOK}\nB\n{UNIT}\nU\n0\n0\n0\n"
                       "apple\npear\nred\nblue\n{END_SERIES}\n{END}")));
    ASSERT_EQ(bank.SeriesNum(), 1);
    EXPECT_EQ(bank.SeriesID(0), 2001);
    CSeries* mine = Course(2001);
    ASSERT_EQ(mine->ValidUnitNum(), 1);
    // Building the record course afterwards must leave the renumbered course intact, so it
    // survives a save and reload.
    bank.GenerateNewBook(mine);
    ASSERT_TRUE(bank.SaveSeriesList());
    CWordBank again;
    ASSERT_TRUE(again.LoadSeriesList());
    CSeries* reloaded = nullptr;
    ASSERT_TRUE(again.GetSeriesByID(2001, reloaded));
    EXPECT_EQ(reloaded->ValidUnitNum(), 1);
}

// A bank whose courses are all gone reads back clean, as a bank without courses: the program
// must never call its own file damaged.
TEST_F(WordBankTest, AnEmptyBankIsWrittenAndReadsAsNoCourses) {
    ASSERT_TRUE(LoadFixture());
    while (bank.SeriesNum() > 0)
        bank.DelSeries(bank.SeriesID(0));
    ASSERT_TRUE(bank.SaveSeriesList());
    // An empty bank is written as the header, the version, a count of 0 and {END}.
    EXPECT_EQ(SavedLines(), (QStringList{U("{WORDBANK}"), U("12.0"), U("0"), U("{END}"), QString()}));
    CWordBank again;
    // Reading that file back reports no fault at all.
    EXPECT_TRUE(again.LoadSeriesList().IsClean());
    EXPECT_EQ(again.SeriesNum(), 0);
}

TEST_F(WordBankTest, MalformedContentLosesNothing) {
    // Course A puts apple before any unit and a Lost unit before any textbook, then book B1 with
    // U1 and a U2 holding no words. B's ID is not a number, C repeats 1001, the fourth course has
    // no name, and E is cut off. The count line is x.
    const QString text = U(
        "{WORDBANK}\n12.0\nx\n"
        "{SERIES}\nA\n\n1001\napple\n{UNIT}\nLost\n000000000000000000000000000\ncat\n"
        "{BOOK}\nB1\n{UNIT}\nU1\napple\npear\nbanana\nlemon\n{UNIT}\nU2\n1\n"
        "{SERIES}\nB\ndesc\nnot a number\n{BOOK}\nB\n{UNIT}\nU\n0\n0\n0\nred\nblue\ngreen\nyellow\n{END_SERIES}\n"
        "{SERIES}\nC\n\n1001\n{END_SERIES}\n"
        "{SERIES}\n\n\n1500\n{END_SERIES}\n"
        "{SERIES}\nE\n\n");
    ASSERT_TRUE(Load(text));
    ASSERT_EQ(bank.SeriesNum(), 5);
    EXPECT_EQ(bank.SeriesName(0), U("A"));
    EXPECT_EQ(bank.SeriesID(1), 2001) << "an ID that is not a number gets a free ID";
    EXPECT_EQ(bank.SeriesID(2), 2002) << "a taken ID gets a free ID";
    // A nameless course is named from its ID.
    EXPECT_EQ(bank.SeriesName(3), U("教程 1500"));
    EXPECT_EQ(bank.SeriesName(4), U("E"));

    CSeries* a = Course(1001);
    ASSERT_EQ(a->ValidUnitNum(), 1);
    ClassBook* book = nullptr;
    ASSERT_TRUE(a->GetBookByID(0, book)) << "lines before the first textbook get one";
    EXPECT_EQ(book->BookName, U("未命名"));
    ClassUnit* u = nullptr;
    ASSERT_TRUE(book->GetUnitByName(U("未命名"), u));
    // The placeholder unit prints as its name line followed by the word, each ended by CRLF.
    EXPECT_EQ(u->UnitString(), U("#未命名\r\nAPPLE\r\n"));
    ASSERT_TRUE(book->GetUnitByName(U("Lost"), u));
    EXPECT_EQ(u->WordNum(), 1);
    ASSERT_TRUE(a->GetBookByID(1, book));
    EXPECT_EQ(book->UnitNum(), 2);
    ASSERT_TRUE(book->GetUnitbyID(1, u));
    EXPECT_EQ(u->WordNum(), 0);
    QList<qint32> faultLines;
    for (const auto& fault : a->ParseFaults())
        faultLines << fault.line;
    EXPECT_EQ(faultLines, (QList<qint32>{8, 8})) << "a word without unit, in a unit without textbook";
    EXPECT_EQ(Course(2001)->ValidUnitNum(), 1);

    ASSERT_TRUE(bank.SaveSeriesList());
    CWordBank again;
    // All five courses, as repaired, survive a save and reload.
    ASSERT_TRUE(again.LoadSeriesList());
    EXPECT_EQ(again.SeriesNum(), 5);
}

TEST_F(WordBankTest, ACourseRescuedFromADamagedStartIsWrittenBackAsOne) {
    // The lines before the textbook give the name, the description and the ID; damage left an
    // end-of-course line where the description stands.
    ASSERT_TRUE(Load(U("{WORDBANK}\n12.0\n1\n{SERI\nA\n{END_SERIES}\n1001\n\n{BOOK}\nB\n{UNIT}\nU\n0\n0\n0\n"
                       "red\nblue\ngreen\nyellow\n{END_SERIES}\n{END}")));
    ASSERT_EQ(bank.SeriesNum(), 1);
    // Saving must write the rescued course as a single course, so a second reader still finds one
    // course, ID 1001, with its unit.
    ASSERT_TRUE(bank.SaveSeriesList());
    CWordBank again;
    ASSERT_TRUE(again.LoadSeriesList());
    ASSERT_EQ(again.SeriesNum(), 1);
    CSeries* course = nullptr;
    ASSERT_TRUE(again.GetSeriesByID(1001, course));
    EXPECT_EQ(course->ValidUnitNum(), 1);
}

TEST_F(WordBankTest, FaultsAfterASplitLineNameTheFilesLines) {
    const QString zeros = QString(27, QLatin1Char('0'));
    install.WriteData(U(BankPath), U("{WORDBANK}\n12.0\n1\n{SERIES}\nA\n\n1001\n{BOOK}\nB\n{UNIT}\nU\n") + zeros +
                                       zeros + U("\n") + zeros + U("\napple\n{UNIT}\nU\npear\n{END_SERIES}\n{END}"));
    // The load result points at that joined line.
    EXPECT_EQ(bank.LoadSeriesList().Line(), 12) << "the joined score lines";
    ClassBook* book = nullptr;
    ASSERT_TRUE(Course(1001)->GetBookByID(0, book));
    EXPECT_EQ(book->UnitNum(), 2);
    // Fault numbers count lines of the file, not of the expected layout, so the joined line shifts
    // nothing after it.
    QList<qint32> faultLines;
    for (const auto& fault : Course(1001)->ParseFaults())
        faultLines << fault.line;
    EXPECT_EQ(faultLines, QList<qint32>{15}) << "the repeated unit name stands on line 15 of the file";
}

TEST_F(WordBankTest, NamesAreCleanedAsTheReaderCleansThem) {
    ASSERT_TRUE(LoadFixture());
    CSeries* course = Course(1001);
    ClassBook* book = nullptr;
    QString name = U(" 第一册 ");
    // Once trimmed, the name equals the fixture's first book, so adding it is refused.
    EXPECT_FALSE(course->AddBook(name, book)) << "the same name once cleaned";
    name = U("Reader\t  2");
    ASSERT_TRUE(course->AddBook(name, book));
    // Inner whitespace in a book name collapses to a single space.
    EXPECT_EQ(book->BookName, U("Reader 2"));
    EXPECT_FALSE(book->ReName(U(" \t ")));
    ASSERT_TRUE(book->ReName(U("Reader\t 3 ")));
    EXPECT_EQ(book->BookName, U("Reader 3"));
    ClassUnit* unit = nullptr;
    name = U("Unit  1");
    // Unit names are compared after cleaning, so 'Unit 1\t' clashes with 'Unit  1'.
    ASSERT_TRUE(book->AddUnit(name, unit, false));
    name = U("Unit 1\t");
    EXPECT_FALSE(book->AddUnit(name, unit, false));
    ASSERT_TRUE(unit->ReName(U("  Unit\t\t2  ")));
    // Renaming a unit drops its inner whitespace entirely, giving Unit2, unlike book and course
    // names.
    EXPECT_EQ(unit->UnitName, U("Unit2"));
    ASSERT_TRUE(course->ReName(U("小学  英语\t")));
    // Course names collapse inner whitespace the same way book names do.
    EXPECT_EQ(course->SeriesName, U("小学 英语"));
}

TEST_F(WordBankTest, LargeAndGarbageFilesLoseNothing) {
    QString text = U("{WORDBANK}\n12.0\n1000\n");
    int units = 0;
    // 110 courses of 10 books of 10 units make 11000 units. Each unit has three score lines and
    // four words, so the file runs well over 100000 lines.
    for (int s = 0; s < 110; ++s) {
        text += QStringLiteral("{SERIES}\nCourse %1\n\n%2\n\n").arg(s).arg(1001 + s);
        for (int b = 0; b < 10; ++b) {
            text += QStringLiteral("{BOOK}\nBook %1\n").arg(b);
            for (int u = 0; u < 10; ++u, ++units) {
                text += QStringLiteral("{UNIT}\nUnit %1\n").arg(u) + QString(27, QLatin1Char('0')) +
                        QLatin1Char('\n') + QString(27, QLatin1Char('0')) + QLatin1Char('\n') +
                        QString(27, QLatin1Char('0')) + QStringLiteral("\napple # 苹果\npear # 梨\nred # 红\nblue # 蓝\n");
            }
        }
        text += U("{END_SERIES}\n");
    }
    text += U("{END}");
    ASSERT_GT(text.count(QLatin1Char('\n')), 100000);
    ASSERT_TRUE(Load(text));
    ASSERT_EQ(bank.SeriesNum(), 110);
    qint32 valid = 0;
    for (qint32 i = 0; i < bank.SeriesNum(); ++i) {
        CSeries* s = nullptr;
        bank.GetSeriesByIndex(i, s);
        valid += s->ValidUnitNum();
    }
    EXPECT_EQ(valid, units);

    QByteArray garbage(200000, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919) % 251);
    // A large file of non-text bytes must be refused outright.
    install.WriteBytes(U(BankPath), garbage);
    CWordBank other;
    EXPECT_FALSE(other.LoadSeriesList());
    // Half the text ends partway through a course; the courses read before the cut still load,
    // more than 40 of them.
    install.WriteData(U(BankPath), text.left(text.size() / 2));
    EXPECT_TRUE(other.LoadSeriesList());
    EXPECT_GT(other.SeriesNum(), 40);
}

} // namespace

// The one-pass check of the usual word line settles only lines the full checks pass; the rest
// are left to them.
TEST(PlainWordLine, PassesOnlyWhatTheFullChecksPass) {
    // The rejected rows cover blank heads, a non-ASCII letter, a replacement character, a control
    // character, marker lines in either case and a Chinese head.
    const struct {
        const char16_t* line;
        bool plain;
    } cases[] = {
        {u"apple # 苹果", true},        {u"ice-cream # 冰淇淋", true}, {u"Mr. Li's car # 车", true},
        {u"apple # 甲\t乙", true},      {u"pear", true},               {u"   # 空", false},
        {u"", false},                    {u"#", false},                 {u"café # 咖啡", false},
        {u"apple # 苹\uFFFD果", false}, {u"{UNIT}", false},            {u"{end}", false},
        {u"apple\u0001 # 苹果", false},  {u"猫 # cat", false},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        EXPECT_EQ(WordBankText::IsPlainWordLine(line), c.plain) << line.toStdString();
        // Whenever the fast check says plain, the two full checks must agree.
        if (WordBankText::IsPlainWordLine(line))
            EXPECT_TRUE(WordBankText::HasPlainWrittenForm(line) && !WordBankText::LooksDamaged(line))
                << line.toStdString();
    }
}
