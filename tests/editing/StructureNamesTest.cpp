/*
 * Checks that a name typed into the editor or imported from text is refused when the word bank
 * file would read it as one of its own structure markers. This holds in any letter case, with
 * spaces around the name or a tab inside it, and with several markers in one name. Each case tries
 * to store one such name. The message must quote the cleaned name and mention structure markers,
 * and the saved word bank must read back cleanly with both courses and the Zoo unit intact. A last
 * test checks that a "#" in a user dictionary meaning is stored as ";".
 */
#include "core/ModuleCrpt.h"
#include "editing/FormEditWordBank.h"
#include "editing/FormErrTip.h"
#include "editing/FormImportBookUnit.h"
#include "model/CSeries.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/ModuleDB2.h"
#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Text a parent types or imports that the word bank file would read as its own structure.
struct NameCase {
    // Also used as the generated test name, so it must be a valid identifier.
    const char* name;
    const char* named; // the text as the message names it, cleaned as it would be stored
    // Tries to store the text; returns what the learner was told.
    std::function<QString(FormEditWordBank&, FormImportBookUnit&, ScriptedPlatform&)> attempt;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

// Text of the most recent message box, or empty when none has been shown.
QString LastBox(const ScriptedPlatform& platform) {
    return platform.boxes.isEmpty() ? QString() : platform.boxes.last().text;
}

// The editor on the fixture's user-defined course, whose names carry no marker.
class StructureNames : public ::testing::TestWithParam<NameCase> {
protected:
    // The editor is created only after the fixture bank has loaded.
    void SetUp() override {
        ASSERT_TRUE(install.LoadFixtureBank(1));
        editor = std::make_unique<FormEditWordBank>();
        editor->show();
        QTest::qWait(10);
        editor->SeriesList()->setCurrentItem(editor->SeriesList()->findItems(U("<自定义>我的教程"), Qt::MatchExactly).value(0));
        // The import window gets the user-defined course as well, so every case acts on one
        // course.
        ModuleDB2::TheWordBank->GetSeriesByID(2003, course);
        import.tSeries = course;
    }

    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    std::unique_ptr<FormEditWordBank> editor;
    CSeries* course = nullptr;
    FormImportBookUnit import;
};

TEST_P(StructureNames, AreRefusedWithWhyAndEveryCourseReadsBack) {
    const NameCase& c = GetParam();
    const QString told = c.attempt(*editor, import, platform);
    // The message must quote the name in curly quotation marks, as it would be stored.
    EXPECT_TRUE(told.contains(QStringLiteral("“%1”").arg(U(c.named)))) << told.toStdString();
    EXPECT_TRUE(told.contains(U("结构标记"))) << told.toStdString();

    // Saving the bank and reading it into a fresh one shows that no refused name reached the file.
    ASSERT_TRUE(ModuleDB2::TheWordBank->SaveSeriesList());
    CWordBank again;
    const LoadResult read = again.LoadSeriesList();
    // Describe gives the reader's complaints when the load is not clean.
    EXPECT_TRUE(read.IsClean()) << read.Describe().toStdString();
    // Both fixture courses are still there.
    ASSERT_EQ(again.SeriesNum(), 2);
    CSeries* mine = nullptr;
    ASSERT_TRUE(again.GetSeriesByID(2003, mine));
    EXPECT_EQ(mine->ValidUnitNum(), 1) << "the unit Zoo is still there";
}

// Queues the typed text as the answer to the one prompt, runs the editor action and returns the
// last box text.
QString AskEditor(FormEditWordBank& editor, ScriptedPlatform& platform, const char* typed,
                  void (FormEditWordBank::*action)()) {
    platform.inputAnswers = {U(typed)};
    (editor.*action)();
    return LastBox(platform);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StructureNames,
    ::testing::Values(
        NameCase{"NewTextbook", "{END}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     return AskEditor(e, p, "{END}", &FormEditWordBank::AddBook);
                 }},
        NameCase{"NewUnitWithSpaces", "{END_SERIES}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     // Surrounding spaces are trimmed, so the message names the marker without
                     // them.
                     return AskEditor(e, p, " {END_SERIES} ", &FormEditWordBank::AddUnit);
                 }},
        NameCase{"RenamedTextbook", "{UNIT}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     return AskEditor(e, p, "{UNIT}", &FormEditWordBank::RenameBook);
                 }},
        NameCase{"RenamedUnit", "{SERIES}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     return AskEditor(e, p, "{SERIES}", &FormEditWordBank::RenameUnit);
                 }},
        NameCase{"RenamedUnitWithATab", "{BOOK}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     // The tab is removed inside the name, which leaves a marker once it is gone.
                     return AskEditor(e, p, "{BO\tOK}", &FormEditWordBank::RenameUnit);
                 }},
        // What the reader would call damage is refused as the markers are.
        NameCase{"NewTextbookInOtherCase", "{end}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     return AskEditor(e, p, "{end}", &FormEditWordBank::AddBook);
                 }},
        NameCase{"NewUnitInOtherCase", "{Book}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     return AskEditor(e, p, "{Book}", &FormEditWordBank::AddUnit);
                 }},
        NameCase{"RenamedTextbookInOtherCase", "{End_Series}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     return AskEditor(e, p, "{End_Series}", &FormEditWordBank::RenameBook);
                 }},
        NameCase{"RenamedUnitBetweenMarkers", "{UNIT} x {END}",
                 [](FormEditWordBank& e, FormImportBookUnit&, ScriptedPlatform& p) {
                     // A name that starts and ends with markers is refused as well.
                     return AskEditor(e, p, "{UNIT} x {END}", &FormEditWordBank::RenameUnit);
                 }},
        NameCase{"ImportedTextbook", "{WORD}",
                 [](FormEditWordBank&, FormImportBookUnit& i, ScriptedPlatform& p) {
                     // The textbook name itself is the marker, while the unit text is valid.
                     i.BookName()->setText(U("{WORD}"));
                     i.WordBox()->setPlainText(U("# Fruit\napple\npear\nlemon\nbanana"));
                     i.CheckFormat();
                     return LastBox(p);
                 }},
        NameCase{"ImportedUnit", "{END}",
                 [](FormEditWordBank&, FormImportBookUnit& i, ScriptedPlatform& p) {
                     i.BookName()->setText(U("Reader"));
                     // The second unit's name is the marker; it has four words, so only its name
                     // is wrong.
                     i.WordBox()->setPlainText(U("# Fruit\napple\npear\nlemon\nbanana\n# {END}\ncat\ndog\nbird\nred"));
                     QString report;
                     p.modalHandlers.push_back([&report](QDialog& dialog) {
                         report = static_cast<FormErrTip&>(dialog).Text();
                         return 0;
                     });
                     i.CheckFormat();
                     return report;
                 }}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// A meaning can hold no "#": the user dictionary's reader splits its lines there.
TEST(UserDictionaryMeaning, AHashBecomesTheMeaningSeparator) {
    TempInstall install;
    install.LoadFixtureDictionary();
    ClassDBdictionary& dictionary = *ModuleDB2::TheDictionary;
    // Counts the rejected lines before, so that the check below sees only lines added by this
    // test.
    const auto rejected = dictionary.RejectedUserLines().size();
    // AddUserWord succeeds even though the meaning contains "#".
    ASSERT_TRUE(dictionary.AddUserWord(U("zither"), U("电子#乐器#琴"), U("/ ˈzɪðə /")));
    EXPECT_EQ(dictionary.Chinese(U("zither")), U("电子;乐器;琴"));
    ClassDBdictionary again;
    // A fresh dictionary loads from the files, so the meaning is read as it was written to disk.
    again.LoadSysDic();
    EXPECT_EQ(again.Chinese(U("zither")), U("电子;乐器;琴")) << "read back as written";
    EXPECT_EQ(again.RejectedUserLines().size(), rejected) << "no broken line was added";
}

} // namespace
