/*
 * Checks that per-word star scores keep only each word's best through save and reload. It also
 * checks that damaged or cut-off lines in the stored text are skipped and reported by line number,
 * that counts group words by stars, and that a save replaces the file as a whole. Every test works
 * through learner 7's file: Load reads it, Keep changes a score and Save writes it.
 */
#include "core/DataPaths.h"
#include "model/ReadAlongStars.h"
#include "support/ChineseText.h"
#include "support/TempInstall.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The file that Load(7) and Save(7) are expected to use; the tests read its bytes directly to
// check what was written.
const QString FileName = QStringLiteral("usrdat/ReadAlong-7.txt");

} // namespace

TEST(ReadAlongStars, KeepsEachWordsBestAcrossSaveAndLoad) {
    TempInstall install;
    const struct {
        const char* key;
        int stars;
        bool kept;
        int best;
    } steps[] = {{"apple", 1, true, 1}, {"apple", 3, true, 3}, {"apple", 2, false, 3}, {"apple", 3, false, 3},
                 {"get up", 2, true, 2}, {"pear", 0, false, 0}, {"pear", 4, false, 0}, {"", 2, false, 0},
                 {"two\nlines", 2, false, 0}};
    // Each step starts from a fresh object loaded from disk, so it sees only what earlier steps
    // saved. Apple goes to 1, then 3; a later 2 and an equal 3 are refused, so 3 stays. Zero and 4
    // stars, an empty key and a key holding a line break are all refused.
    for (const auto& s : steps) {
        ReadAlongStars stars;
        stars.Load(7);
        EXPECT_EQ(stars.Keep(U(s.key), s.stars), s.kept) << s.key << " " << s.stars;
        // Only a kept score is saved, so a refused step leaves the file as the previous step wrote
        // it.
        if (s.kept) {
            ASSERT_TRUE(stars.Save(7));
        }
        ReadAlongStars again;
        EXPECT_TRUE(again.Load(7).IsClean());
        EXPECT_EQ(again.Stars(U(s.key)), s.best) << s.key << " " << s.stars;
    }
    // Lines are "stars word" in the order words were first kept, with CRLF ends; refused keys
    // leave no trace.
    EXPECT_EQ(install.ReadBytes(FileName), QByteArray("3 apple\r\n2 get up\r\n"));
    ReadAlongStars other;
    // Learner 8 has no file: the load fails and every word reads 0 stars.
    EXPECT_FALSE(other.Load(8).Succeeded());
    EXPECT_EQ(other.Stars(U("apple")), 0);
}

TEST(ReadAlongStars, SkipsDamagedLinesAndACutOffLastLine) {
    TempInstall install;
    const struct {
        const char* text;
        const char* words; // word=stars of what was read
        std::vector<int> faultLines;
    } cases[] = {
        {"3 apple\r\n1 pear\r\n", "apple=3 pear=1", {}},
        {"3 apple\r\nx pear\r\n2 melon\r\n", "apple=3 melon=2", {2}},
        {"5 apple\n0 pear\n2\n2 \n22 lemon\n\n1 cat\n", "cat=1", {1, 2, 3, 4, 5}},
        {"2 apple\n3 ap", "apple=2", {2}},
        {"2 apple\n1 apple\n3 pear\n", "apple=2 pear=3", {}},
        {"\xff\xfe zz\n1 dog\n", "dog=1", {1}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        install.WriteBytes(FileName, QByteArray(c.text, static_cast<qsizetype>(strlen(c.text))));
        ReadAlongStars stars;
        const LoadResult result = stars.Load(7);
        QStringList read;
        // "ap" is asked for to show that the cut-off "3 ap" gives no word; a repeated word keeps
        // its higher stars without a fault.
        for (const char* word : {"apple", "pear", "melon", "lemon", "cat", "dog", "ap"}) {
            if (stars.Stars(U(word)) > 0)
                read << U(word) + QLatin1Char('=') + QString::number(stars.Stars(U(word)));
        }
        EXPECT_EQ(read.join(QLatin1Char(' ')), U(c.words)) << c.text;
        std::vector<int> lines;
        for (const LoadResult::Fault& fault : result.Faults())
            lines.push_back(fault.line);
        EXPECT_EQ(lines, c.faultLines) << c.text;
        EXPECT_EQ(result.IsDamaged(), !c.faultLines.empty()) << c.text;
    }
}

TEST(ReadAlongStars, CountsWordsByStars) {
    ReadAlongStars stars;
    // Cat appears with 1 and with 3 stars and is counted once, under 3: index 3 holds apple, pear
    // and cat, and index 2 holds dog.
    stars.Parse(U("3 apple\n3 pear\n1 cat\n2 dog\n3 cat\n"), QString());
    const std::array<int, 4> expected{0, 0, 1, 3};
    EXPECT_EQ(stars.Counts(), expected);
}

// A reader that opened the old file keeps reading all of it while the new one is written: the
// new file is written beside it and then takes its name.
TEST(ReadAlongStars, ASaveReplacesTheFileWhole) {
    TempInstall install;
    install.WriteBytes(FileName, "1 apple\r\n2 pear\r\n");
    // The old file is opened before the save, so this handle still points at the bytes the save
    // replaces.
    QFile old(install.Path(FileName));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    ReadAlongStars stars;
    stars.Load(7);
    ASSERT_TRUE(stars.Keep(U("apple"), 3));
    ASSERT_TRUE(stars.Save(7));
    EXPECT_EQ(old.readAll(), QByteArray("1 apple\r\n2 pear\r\n"));
    EXPECT_EQ(install.ReadBytes(FileName), QByteArray("3 apple\r\n2 pear\r\n"));
    // No temporary file is left in usrdat beside the new one.
    EXPECT_EQ(QDir(install.Path(U("usrdat"))).entryList(QDir::Files), QStringList{U("ReadAlong-7.txt")});
}
