/*
 * Checks ModulePubFunc's text helpers and its case-insensitive file helpers with table-driven
 * cases. The text cases cover cleaning and validating English words, upper-casing, word keys,
 * Chinese punctuation, path splitting and leading-number parsing. The file cases cover path
 * resolution, existence, copying and deletion inside a TempInstall tree.
 */
#include "core/ModulePubFunc.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ModulePubFunc;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(ModulePubFunc, CleanTextRemovesControlsAndCollapsesSpaces) {
    // Tabs and control characters are dropped rather than turned into spaces, so "a\tb" becomes
    // "ab", while runs of spaces shrink to one and the ends are trimmed.
    const TextCase cases[] = {
        {"  apple  ", "apple"},
        {"a\tb", "ab"},
        {"a \t b", "a b"},
        {"New     York", "New York"},
        {"x\r\ny\bz", "xyz"},
        {"   ", ""},
        {"\t中 文\t", "中 文"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanText(U(c.input)), U(c.expected)) << c.input;
}

TEST(ModulePubFunc, IsValidEnglish) {
    // Valid text has 2 to 24 letters, and the cases allow apostrophes, hyphens, periods and spaces
    // but not doubled punctuation, digits or letters beyond ASCII. Outer and repeated spaces are
    // accepted.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"a", false},
        {"ab", true},
        {"abcdefghijklmnopqrstuvwx", true},   // 24 letters
        {"abcdefghijklmnopqrstuvwxy", false}, // 25 letters
        {"o'clock", true},
        {"ice-cream", true},
        {"Mr.", true},
        {"New York", true},
        {"  New   York  ", true},
        {"ice--cream", false},
        {"rock''n", false},
        {"etc..", false},
        {"abc1", false},
        {"café", false},
        {"苹果", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidEnglish(U(c.text)), c.valid) << c.text;
}

TEST(ModulePubFunc, UpperCaseMatchesQtEverywhere) {
    // The ASCII shortcut must give what Qt's full mapping gives, beyond ASCII too.
    for (const char* text : {"apple", "APPLE", "o'Clock", "", "{~}", "straße", "ſun", "ıi", "Éclair"})
        EXPECT_EQ(UpperCase(U(text)), U(text).toUpper()) << text;
    const QString upper = QStringLiteral("ICE-CREAM");
    // Text already in upper case must come back sharing the same buffer, so the shortcut must not
    // make a copy.
    EXPECT_EQ(UpperCase(upper).constData(), upper.constData());
}

TEST(ModulePubFunc, WordKeyAndNormalizeChinese) {
    // WordKey upper-cases and drops hyphens, periods and spaces but keeps apostrophes and digits.
    const TextCase keys[] = {
        {"ice-cream", "ICECREAM"},
        {"Mr.", "MR"},
        {"  New   York ", "NEWYORK"},
        {"o'clock", "O'CLOCK"},
        {"A-1", "A1"},
    };
    for (const auto& c : keys)
        EXPECT_EQ(WordKey(U(c.input)), U(c.expected)) << c.input;

    const TextCase chinese[] = {
        {"苹果；苹果树", "苹果;苹果树"},
        {"红色， 红的", "红色,红的"},
        {" 看 ", "看"},
    };
    for (const auto& c : chinese)
        EXPECT_EQ(NormalizeChinese(U(c.input)), U(c.expected)) << c.input;
}

TEST(ModulePubFunc, ParentFolderOfAndLeadingNumber) {
    EXPECT_EQ(ParentFolderOf(U("/a/b/c.txt")), U("/a/b/"));
    EXPECT_EQ(ParentFolderOf(U("C:\\x\\y.dat")), U("C:\\x\\"));
    EXPECT_EQ(ParentFolderOf(U("a\\b/c")), U("a\\b/"));
    EXPECT_EQ(ParentFolderOf(U("plain")), U(""));

    // The result is rounded down: 3.9 gives 3 and -2.5 gives -3, text with no leading number gives
    // 0, and a leading "+" is accepted.
    const struct {
        const char* text;
        qint64 value;
    } numbers[] = {{"12", 12}, {" 7x", 7}, {"-2", -2}, {"3.9", 3}, {"-2.5", -3},
                   {"abc", 0}, {"", 0},    {"+4", 4},  {".", 0},   {"99999999", 99999999}};
    for (const auto& n : numbers)
        EXPECT_EQ(LeadingNumber(U(n.text)), n.value) << n.text;
    // LeadingNumber16 clamps to the 16-bit range instead of wrapping.
    EXPECT_EQ(LeadingNumber16(U("99999")), 32767);
    EXPECT_EQ(LeadingNumber16(U("-99999")), -32768);
}

TEST(ModulePubFunc, ResolvesNamesWithoutRegardToCase) {
    TempInstall install;
    install.MakeFolder(U("Sounds"));
    install.WriteBytes(U("Sounds/APPLE.enw"), "x");
    const QString asked = install.Path(U("sounds/apple.ENW"));
    EXPECT_TRUE(FileExists(asked));
    EXPECT_EQ(QFileInfo(ResolvePath(asked)).fileName(), U("APPLE.enw"));
    // A missing file in a folder spelled differently keeps its name but finds the folder.
    EXPECT_EQ(ResolvePath(install.Path(U("SOUNDS/new.enw"))), install.Path(U("Sounds/new.enw")));
    EXPECT_FALSE(FileExists(install.Path(U("sounds/pear.enw"))));
    EXPECT_TRUE(FolderExists(install.Path(U("SOUNDS"))));
}

TEST(ModulePubFunc, DeleteAndCopyIgnoreErrors) {
    TempInstall install;
    install.WriteBytes(U("tmp/a.bin"), "abc");
    CopyFileQuietly(install.Path(U("tmp/a.bin")), install.Path(U("tmp/b.bin")));
    EXPECT_EQ(install.ReadBytes(U("tmp/b.bin")), QByteArray("abc"));
    CopyFileQuietly(install.Path(U("tmp/missing")), install.Path(U("tmp/b.bin")));
    EXPECT_EQ(install.ReadBytes(U("tmp/b.bin")), QByteArray("abc"));
    // Copying into a missing folder must return quietly, with nothing to check afterwards.
    CopyFileQuietly(install.Path(U("tmp/a.bin")), install.Path(U("nofolder/b.bin")));
    DeleteFileIfExists(install.Path(U("TMP/A.BIN")));
    EXPECT_FALSE(QFileInfo::exists(install.Path(U("tmp/a.bin"))));
    // A blank path is ignored without error.
    DeleteFileIfExists(U("   "));
    DeleteFileIfExists(install.Path(U("tmp"))); // a folder is not a file
    EXPECT_TRUE(QFileInfo(install.Path(U("tmp"))).isDir());
}

} // namespace
