/*
 * Checks ClassDBdictionary: loading the system dictionary with its five-line header, merging user
 * words, reporting refused user lines and building scrambled .dic files from plain text. It also
 * covers progress signals, bucket indexing, and the lookups, setters and status strings that walk
 * the buckets in order. Most tests load the shared fixture into ModuleDB2::TheDictionary through
 * TempInstall, while the header tests build their own dictionary from written text.
 */
#include "core/ModuleCrpt.h"
#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/ClassDBdictionary.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Magic line, version line and three more header lines; a loadable file needs at least one line
// after them.
const char* const Header = "@ KALMIR DIC100\n@ 12.0\n@ 0\n@ 0\n@ 0";

// Writes the text where LoadSysDic reads the system dictionary, then returns that load's result.
LoadResult LoadSystemText(TempInstall& install, const QString& text, ClassDBdictionary& dic) {
    install.WriteData(U("dat/stddic.dic"), text);
    return dic.LoadSysDic();
}

TEST(LoadSysDic, HeaderRules) {
    const struct {
        const char* name;
        QString text;
        const char* failure; // the reason, with its line; null when the dictionary loads
        qint32 words;
    } cases[] = {
        {"magic with trailing spaces", U("@ KALMIR DIC100   \n@ 12.0\n@ 0\n@ 0\n@ 0\napple # APPLE # 苹果 # //"), nullptr, 1},
        {"magic in other case", U("@ kalmir dic100\n@ 12.0\n@ 0\n@ 0\n@ 0\napple # APPLE # 苹果 # //"),
         "，第 1 行：第一行应为“@ KALMIR DIC100”", 0},
        {"five lines, no break", U(Header), "：文件只有 5 行，至少需要 6 行", 0},
        {"five lines and a break", U(Header) + U("\n"), nullptr, 0},
        {"one word line", U(Header) + U("\napple # APPLE # 苹果 # //"), nullptr, 1},
        {"garbage", U("\x01\x02 # # #\n###\n"), "：文件只有 3 行，至少需要 6 行", 0},
        {"truncated word lines", U(Header) + U("\napple # APP\n# # #\n") + QString(10000, QLatin1Char('#')), nullptr, 0},
    };
    // Traced rules: trailing spaces after the magic are allowed but a change of case is not. Five
    // lines fail, while five plus a final line break give an empty sixth line and load with no
    // words. Word lines that do not parse are skipped without failing the load. A failure message
    // is the file path followed by the reason.
    for (const auto& c : cases) {
        TempInstall install;
        ClassDBdictionary dic;
        const LoadResult result = LoadSystemText(install, c.text, dic);
        EXPECT_EQ(result.Succeeded(), c.failure == nullptr) << c.name;
        if (c.failure) {
            EXPECT_EQ(result.Describe(), install.Path(U("dat/stddic.dic")) + U(c.failure)) << c.name;
        }
        EXPECT_EQ(dic.WordCount(), c.words) << c.name;
    }
}

TEST(LoadSysDic, FixtureLoadsSystemThenUserWords) {
    TempInstall install;
    install.MakeFolder(U("DEBUG/usrdic"));
    install.LoadFixtureDictionary();
    ClassDBdictionary& dic = *ModuleDB2::TheDictionary;
    EXPECT_EQ(dic.DicVersion, U("12.0"));
    EXPECT_EQ(dic.Chinese(U("apple")), U("苹果")) << "first line of a duplicate key wins";
    // Lookups reduce their argument to the key, so 'ICE-CREAM' and 'new york' both find their
    // words.
    EXPECT_EQ(dic.Chinese(U("ICE-CREAM")), U("冰淇淋"));
    EXPECT_EQ(dic.Sound(U("new york")), U("/ njuː ˈjɔːk /"));
    EXPECT_EQ(dic.Chinese(U("panda")), U("熊猫;大熊猫"));
    EXPECT_EQ(dic.Sound(U("panda")), U("//"));
    EXPECT_EQ(dic.Sound(U("kiwi")), U("/ ˈkiːwiː /"));
    EXPECT_EQ(dic.Chinese(U("koala")), U("考拉"));
    EXPECT_EQ(dic.Chinese(U("tiger")), U("老虎"));
    EXPECT_EQ(dic.Sound(U("tiger")), U("//"));
    // The one-letter user word 'b' is refused, so it has no meaning.
    EXPECT_EQ(dic.Chinese(U("b")), QString());
    // 23 system words plus 4 accepted user words.
    EXPECT_EQ(dic.WordCount(), 23 + 4);

    QStringList report;
    ASSERT_TRUE(ModuleCrpt::ReadDataLines(install.Path(U("DEBUG/usrdic/info_usrdic.txt")), report));
    // Each refused user line is reported with a four-digit line number, a tab, the error tag and
    // the line as written.
    EXPECT_EQ(report.mid(0, 2), (QStringList{U("0005\t ERR：\tb # 字母"), U("0009\t ERR：\tcafé # 咖啡馆")}));
}

TEST(LoadSysDic, NoReportWithoutItsFolderAndBootstrapFromText) {
    TempInstall install;
    // Only the plain-text sources exist; LoadSysDic builds both .dic files and keeps the .txt
    // files.
    install.InstallFixture(U("stddic.txt"), U("dat/stddic.txt"));
    install.InstallFixture(U("usrdic.txt"), U("dat/usrdic.txt"));
    ClassDBdictionary dic;
    ASSERT_TRUE(dic.LoadSysDic());
    EXPECT_EQ(dic.WordCount(), 27);
    for (const char* file : {"dat/stddic.dic", "dat/stddic.txt", "dat/usrdic.dic", "dat/usrdic.txt"})
        EXPECT_TRUE(QFileInfo::exists(install.Path(U(file)))) << file;
    QByteArray plain = install.ReadBytes(U("dat/stddic.txt"));
    ModuleCrpt::Scramble(plain);
    // The system .dic holds the scrambled bytes of the text file.
    EXPECT_EQ(install.ReadBytes(U("dat/stddic.dic")), plain);
    // Without a DEBUG folder no refusal report is written.
    EXPECT_FALSE(QFileInfo::exists(install.Path(U("DEBUG"))));

    ClassDBdictionary missing;
    TempInstall empty;
    EXPECT_EQ(missing.LoadSysDic().Describe(), empty.Path(U("dat/stddic.dic")) + U("：文件不存在"));
    // LoadUsrDic also fails in an empty install.
    EXPECT_FALSE(missing.LoadUsrDic());
}

TEST(LoadSysDic, ProgressEveryTenLines) {
    TempInstall install;
    QString text = U(Header);
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("\nw%1 # W%1 # 词 # //").arg(QString(i + 1, QLatin1Char('a')));
    ClassDBdictionary dic;
    QSignalSpy spy(&dic, &ClassDBdictionary::OnProgressLoad);
    ASSERT_TRUE(LoadSystemText(install, text, dic));
    ASSERT_EQ(spy.size(), 3); // indexes 10, 20, 30 of lines 0..34
    EXPECT_EQ(spy.at(0).at(0).toInt(), 10);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 30);
    // The second argument is the last line index, 34.
    EXPECT_EQ(spy.at(2).at(1).toInt(), 34);
}

TEST(ClassDBdictionary, BucketIndex) {
    const struct {
        const char* word;
        int bucket;
    } cases[] = {{"apple", 15}, {"zoo", 275}, {"a", 0}, {"A-1", 11}, {"", 0}, {"苹果", 11}, {"bob", 22}};
    // An empty string and 'a' map to 0, and 'A-1' shares bucket 11 with a non-Latin word. Later
    // tests rely on apple (15) and zoo (275) keeping bucket order.
    for (const auto& c : cases)
        EXPECT_EQ(ClassDBdictionary::BucketIndex(U(c.word)), c.bucket) << c.word;
}

TEST(ClassDBdictionary, SettersAndLookups) {
    TempInstall install;
    install.LoadFixtureDictionary();
    ClassDBdictionary& dic = *ModuleDB2::TheDictionary;
    CWord* word = nullptr;
    // A blank meaning keeps the stored meaning while UserEn takes the given spelling; word points
    // at the dictionary's own record.
    ASSERT_TRUE(dic.SetWord(word, U("Apple"), U("apple"), U("  ")));
    EXPECT_EQ(word->UserEn, U("Apple"));
    EXPECT_EQ(word->Chinese, U("苹果"));
    // A non-blank meaning replaces the stored one.
    ASSERT_TRUE(dic.SetWord(word, U("apple"), U("APPLE"), U("苹果树")));
    EXPECT_EQ(dic.Chinese(U("apple")), U("苹果树"));
    // An unknown key fails and nulls the out pointer.
    EXPECT_FALSE(dic.SetWord(word, U("x"), U("XYZZY"), U("")));
    EXPECT_EQ(word, nullptr);

    // AddChinese turns the full-width semicolon into ';' and drops the space after it; one-letter
    // and unknown words are refused.
    EXPECT_TRUE(dic.AddChinese(U("pear"), U("梨； 梨子")));
    EXPECT_EQ(dic.Chinese(U("pear")), U("梨;梨子"));
    EXPECT_FALSE(dic.AddChinese(U("p"), U("梨")));
    EXPECT_FALSE(dic.AddChinese(U("unknownword"), U("无")));
    EXPECT_TRUE(dic.AddSound(U("pear"), U("/ pɛə /")));
    EXPECT_EQ(dic.Sound(U("PEAR")), U("/ pɛə /"));
    EXPECT_FALSE(dic.AddSound(U("nothing"), U("//")));

    QStringList list;
    dic.ADDAllWordToList(list);
    EXPECT_EQ(list.size(), dic.WordCount());
    EXPECT_EQ(list.first(), U("apple")); // bucket 15 comes before every other non-empty bucket
    const QStringList items = dic.GetAllWordDicItem().split(QLatin1Char('\n'));
    EXPECT_EQ(items.size(), dic.WordCount());
    // Items use the four-field system line form, carrying the meaning set above.
    EXPECT_EQ(items.first(), U("apple # APPLE # 苹果树 # / ˈæpl /"));
}

TEST(ClassDBdictionary, WordStatusRoundTripInBucketOrder) {
    TempInstall install;
    install.LoadFixtureDictionary();
    ClassDBdictionary& dic = *ModuleDB2::TheDictionary;
    // No word has a level yet, so the status text is empty.
    EXPECT_EQ(dic.GetAllWordStatus(), QString());

    dic.FindWord(U("zoo"))->SetStatus(1, 0);
    dic.FindWord(U("apple"))->SetStatus(1, 0);
    dic.FindWord(U("yellow"))->UpdateWordStatus(-4, 2);
    QSignalSpy spy(&dic, &ClassDBdictionary::OnProgressSave);
    const QString status = dic.GetAllWordStatus();
    // Only touched words appear, one per line in bucket order, not in the order they were changed.
    EXPECT_EQ(status, U("APPLE#1#0\nYELLOW#-4#2\nZOO#1#0"));
    // 144 save-progress signals, the last reporting 286 of 286.
    EXPECT_EQ(spy.size(), 144);
    EXPECT_EQ(spy.last().at(0).toInt(), 286);
    EXPECT_EQ(spy.last().at(1).toInt(), 286);

    TempInstall other;
    other.LoadFixtureDictionary();
    ClassDBdictionary& fresh = *ModuleDB2::TheDictionary;
    for (const QString& line : status.split(QLatin1Char('\n')))
        EXPECT_TRUE(fresh.UpdateWordStatusStr(line));
    EXPECT_EQ(fresh.GetAllWordStatus(), status);

    const struct {
        const char* line;
        bool ok;
    } lines[] = {{"APPLE#2", false}, {"GHOST#1#1", false}, {"apple#x#-3", true}, {"#1#1", false}};
    // Too few fields, an unknown word or an empty key fail; 'x' reads as 0, so apple ends at 0 and
    // -3.
    for (const auto& l : lines)
        EXPECT_EQ(fresh.UpdateWordStatusStr(U(l.line)), l.ok) << l.line;
    EXPECT_EQ(fresh.FindWord(U("apple"))->iTestResult1, 0);
    EXPECT_EQ(fresh.FindWord(U("apple"))->iTestResult2, -3);
}

TEST(CheckWordList, NormalisesKnownLinesAndReportsUnknownOnes) {
    TempInstall install;
    install.LoadFixtureDictionary();
    QString normalized;
    QString unknown;
    const ClassDBdictionary& dictionary = *ModuleDB2::TheDictionary;
    EXPECT_FALSE(dictionary.CheckWordList(U("apple\n\nxylophone"), normalized, unknown));
    EXPECT_EQ(unknown, U("\r\n0003:xylophone"));

    // Lines are trimmed and rewritten as 'word  #  meaning' with CRLF. A given meaning beats the
    // dictionary's, and red's extra fields give way to the dictionary meaning.
    EXPECT_TRUE(dictionary.CheckWordList(U("  apple \r\npear # 鸭梨\nred # a # b\n"), normalized, unknown));
    EXPECT_EQ(normalized, U("apple  #  苹果\r\npear  #  鸭梨\r\nred  #  红色;红色的\r\n"));
    EXPECT_TRUE(unknown.isEmpty());
}

} // namespace
